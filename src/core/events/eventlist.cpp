#include "core/events/eventlist.h"

#include "core/grid/grid.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace chronik::events {

QString listTitle(ListMode mode) {
    switch (mode) {
    case ListMode::WholeBook:
        return QStringLiteral("Ereignisbuch bearbeiten/ansehen");
    case ListMode::Category:
        return QStringLiteral("Rubrik ansehen/bearbeiten");
    case ListMode::Search:
        return QStringLiteral("Gesuchten Datensatz bearbeiten");
    }
    return QString();
}

const std::array<ListColumn, kListColumns>& listColumns() {
    static const std::array<ListColumn, kListColumns> columns{{
        {QStringLiteral("Nr. "), QChar('I'), kAlignCentre},
        {QStringLiteral("Ereignis"), QChar(' '), kAlignLeft},
        {QStringLiteral("Rubrik"), QChar(' '), kAlignLeft},
        {QStringLiteral("Wann"), QChar('D'), kAlignCentre},
        {QStringLiteral("Wo"), QChar(' '), kAlignLeft},
        {QStringLiteral("Betrag"), QChar('C'), kAlignRight},
        {QStringLiteral("Termin"), QChar('D'), kAlignCentre},
        {QStringLiteral("Vorlauf"), QChar(' '), kAlignCentre},
    }};
    return columns;
}

namespace {

// text padded on the left to width, then one blank; built in one allocation.
QString padLeftAndBlank(const QString& text, int width) {
    QString out;
    const qsizetype pad = std::max<qsizetype>(0, width - text.size());
    out.reserve(pad + text.size() + 1);
    out.fill(QChar(' '), pad);
    out.append(text);
    out.append(QChar(' '));
    return out;
}

// "%4d Tage"; the usual lead times come from a table of texts over static characters, which
// (like literals) are copied without touching a reference count.
QString vorlaufCell(std::int32_t days) {
    constexpr int kCommon = 100;
    constexpr int kLen = 9; // "%4d" of 0..99 and " Tage"
    static char16_t chars[kCommon * kLen];
    static const std::array<QString, kCommon> common = [] {
        std::array<QString, kCommon> t;
        for (int i = 0; i < kCommon; ++i) {
            const QString text = text::padInt(i, 4) + QStringLiteral(" Tage");
            char16_t* dst = chars + i * kLen;
            std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), kLen, dst);
            t[static_cast<std::size_t>(i)] = QString::fromRawData(reinterpret_cast<const QChar*>(dst), kLen);
        }
        return t;
    }();
    if (days >= 0 && days < kCommon) {
        return common[static_cast<std::size_t>(days)];
    }
    return text::padInt(days, 4) + QStringLiteral(" Tage");
}

} // namespace

namespace {

QString betragCellOf(double ausgaben, double einnahmen, const QLocale& locale) {
    if (ausgaben > 0) {
        return padLeftAndBlank(text::formatMoney(-ausgaben, locale), 12);
    }
    if (einnahmen > 0) {
        return padLeftAndBlank(text::formatMoney(einnahmen, locale), 12);
    }
    return QString();
}

} // namespace

QString betragCell(const storage::EventLeading& rec, const QLocale& locale) {
    return betragCellOf(rec.Ausgaben, rec.Einnahmen, locale);
}

namespace {

// The blanks that trimming removes (QChar::isSpace), with a fast path for ASCII.
inline bool isBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r') || (c >= 0x80 && QChar(c).isSpace());
}

inline const char16_t* charsOf(const QString& text) { return reinterpret_cast<const char16_t*>(text.constData()); }

// Copies the n characters of a cell text; cell texts are short, and a call to memmove for each of
// a row's texts costs more than the copying.
inline void copyChars(char16_t* dst, const char16_t* src, qsizetype n) {
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, src + i, sizeof four);
        std::memcpy(dst + i, &four, sizeof four);
    }
    for (; i < n; ++i) {
        dst[i] = src[i];
    }
}

// The range of text without its outer blanks.
inline QStringView trimmedView(QStringView text) {
    const char16_t* p = text.utf16();
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(p[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(p[end - 1])) {
        --end;
    }
    return QStringView(p + begin, end - begin);
}

// Equal texts, compared inline (most rows compare their reminder date with the same one or two
// texts, too short for a call to pay).
inline bool sameText(QStringView a, QStringView b) {
    const qsizetype n = a.size();
    if (n != b.size()) {
        return false;
    }
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != q[i]) {
            return false;
        }
    }
    return true;
}

// The "Nr. " cell: the number and one blank, in one allocation.
QString nrCell(qint64 number) {
    char16_t digits[24];
    int len = 0;
    const bool negative = number < 0;
    quint64 v = negative ? 0 - static_cast<quint64>(number) : static_cast<quint64>(number);
    do {
        digits[len++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    QString out(len + (negative ? 2 : 1), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    if (negative) {
        *dst++ = u'-';
    }
    while (len > 0) {
        *dst++ = digits[--len];
    }
    *dst = u' ';
    return out;
}

// The "Nr. " cell of the numbers up to 65535 from tables that live as long as the program, made
// a block of 4096 numbers at a time when first needed: the cells point at the table's characters
// (like literals), so a row's number costs neither an allocation nor a reference count.
QString sharedNrCell(qint64 number) {
    constexpr int kBlockBits = 12;
    constexpr int kBlockSize = 1 << kBlockBits;
    constexpr int kBlocks = 16;
    constexpr int kStride = 6; // five digits and the blank
    if (number < 1 || number >= kBlocks * kBlockSize) {
        return nrCell(number);
    }
    static std::array<std::atomic<char16_t*>, kBlocks> blocks{};
    static std::mutex making;
    const int n = static_cast<int>(number);
    std::atomic<char16_t*>& slot = blocks[static_cast<std::size_t>(n >> kBlockBits)];
    char16_t* block = slot.load(std::memory_order_acquire);
    if (block == nullptr) {
        const std::lock_guard<std::mutex> lock(making);
        block = slot.load(std::memory_order_relaxed);
        if (block == nullptr) {
            block = new char16_t[kBlockSize * kStride]; // kept until the program ends
            const int first = n & ~(kBlockSize - 1);
            for (int i = 0; i < kBlockSize; ++i) {
                const QString text = nrCell(first + i);
                std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), block + i * kStride);
            }
            slot.store(block, std::memory_order_release);
        }
    }
    const int len = n < 10 ? 2 : n < 100 ? 3 : n < 1000 ? 4 : n < 10000 ? 5 : 6;
    // As QString::fromRawData, inline.
    return QString(QString::DataPointer::fromRawData(block + (n & (kBlockSize - 1)) * kStride, len));
}

// References to the characters of shared cell texts, taken a batch at a time. Every copy of a
// QString adds one to the reference count of its characters, an atomic operation that waits for
// the stores before it; a fill makes several copies per row among many fresh stores, where these
// waits cost more than the rest of the row. The bank adds kBatch to the count at once, hands the
// references out one by one, and gives back the ones left when it ends or moves on to other
// characters, so the count is never below the number of copies that exist (while the bank holds
// some, a write to one of the copies copies its text first, as it would for any shared text).
class RefBank {
public:
    RefBank() = default;
    RefBank(RefBank&& o) noexcept : d_(std::exchange(o.d_, nullptr)), banked_(std::exchange(o.banked_, 0)) {}
    RefBank& operator=(RefBank&& o) noexcept {
        if (this != &o) {
            giveBack();
            d_ = std::exchange(o.d_, nullptr);
            banked_ = std::exchange(o.banked_, 0);
        }
        return *this;
    }
    RefBank(const RefBank&) = delete;
    RefBank& operator=(const RefBank&) = delete;
    // Call before the last other reference to the characters goes.
    ~RefBank() { giveBack(); }

    // One reference to d, whose count the caller keeps above zero while the bank lives.
    void take(QArrayData* d) {
        if (d != d_) {
            giveBack();
            d_ = d;
        }
        if (banked_ == 0) {
            d_->ref_.fetchAndAddRelaxed(kBatch);
            banked_ = kBatch;
        }
        --banked_;
    }
    void giveBack() {
        if (banked_ > 0) {
            d_->ref_.fetchAndSubRelease(banked_); // never the last: the caller holds one
        }
        banked_ = 0;
        d_ = nullptr;
    }

private:
    static constexpr int kBatch = 1024;
    QArrayData* d_ = nullptr;
    int banked_ = 0;
};

// Copies of one cell text, each reference taken from a bank.
class SharedCell {
public:
    SharedCell() = default;
    explicit SharedCell(QString text) : text_(std::move(text)) {}
    SharedCell(SharedCell&& o) noexcept = default;
    SharedCell& operator=(SharedCell&& o) noexcept {
        if (this != &o) {
            refs_ = std::move(o.refs_); // gives our bank back while text_ still holds its reference
            text_ = std::move(o.text_);
        }
        return *this;
    }
    QString copy() {
        QString::DataPointer& d = text_.data_ptr();
        if (d.d_ptr() == nullptr) {
            return text_; // static characters (literals, tables) or empty: no count to touch
        }
        refs_.take(d.d_ptr());
        return QString(QString::DataPointer(d.d_ptr(), d.data(), d.size));
    }

private:
    QString text_;
    RefBank refs_; // declared after text_: gives its references back before text_ goes
};

// The cell texts that every row has of its own (name, category, date, place), many to one
// allocation. Each text is an ordinary QString that holds a reference to its block, as a copy of a
// string holds one to its characters: a block lives as long as any of its texts, and changing a
// text copies it first while others share the block. A row's texts then cost no allocation of
// their own and no memory for a header each. Blocks grow from a few rows' worth to kMaxBlock
// characters, so a single row does not hold a large block.
class CellTexts {
public:
    CellTexts() = default;
    CellTexts(const CellTexts&) = delete;
    CellTexts& operator=(const CellTexts&) = delete;
    ~CellTexts() { release(); }

    // A text of n characters that write(char16_t*) fills in.
    template <typename Write>
    QString make(qsizetype n, Write write) {
        if (n == 0) {
            return QString();
        }
        if (n + 1 > room_) {
            nextBlock(n + 1);
        }
        char16_t* at = free_;
        write(at);
        at[n] = u'\0'; // like every QString's characters
        free_ += n + 1;
        room_ -= n + 1;
        refs_.take(block_);
        return QString(QString::DataPointer(block_, at, n));
    }

private:
    using Block = QTypedArrayData<char16_t>;
    static constexpr qsizetype kFirstBlock = 256;
    static constexpr qsizetype kMaxBlock = 16384;

    void nextBlock(qsizetype need) {
        release();
        size_ = std::min(size_ * 2, kMaxBlock);
        auto [block, chars] = Block::allocate(std::max(size_, need));
        Q_CHECK_PTR(block);
        block_ = block;
        free_ = chars;
        room_ = block->allocatedCapacity();
    }
    void release() {
        refs_.giveBack();
        if (block_ && !block_->deref()) {
            Block::deallocate(block_);
        }
        block_ = nullptr;
        room_ = 0;
    }

    Block* block_ = nullptr; // the block being filled; this holds one reference to it
    RefBank refs_;           // the references of its texts
    char16_t* free_ = nullptr;
    qsizetype room_ = 0;
    qsizetype size_ = kFirstBlock / 2;
};

// The "Betrag" cell of each distinct amount, formatted once. Open addressing over a power-of-two
// table of the amounts' bits (0, the bits of +0.0, marks a free slot: an amount of 0 has no cell
// to look up), with the cells in a table of their own, so a look-up reads few memory lines.
class AmountCells {
public:
    AmountCells() : keys_(16, 0), cells_(16) {}

    // A copy of the cell of value (not 0), made by make() the first time.
    template <typename Make>
    QString get(double value, Make make) {
        const std::uint64_t key = bitsOf(value);
        for (std::size_t i = slotOf(key);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == key) {
                return cells_[i].copy();
            }
            if (keys_[i] == 0) {
                if (2 * (used_ + 1) > keys_.size()) {
                    grow();
                    return insert(key, SharedCell(make())).copy();
                }
                keys_[i] = key;
                cells_[i] = SharedCell(make());
                ++used_;
                return cells_[i].copy();
            }
        }
    }

private:
    static std::uint64_t bitsOf(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    // Fibonacci hashing: the high bits of the product depend on every bit of the key (amounts such
    // as 5.5 have only zeros in their low bits).
    std::size_t slotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> shift_);
    }
    SharedCell& insert(std::uint64_t key, SharedCell cell) {
        std::size_t i = slotOf(key);
        while (keys_[i] != 0) {
            i = (i + 1) & (keys_.size() - 1);
        }
        keys_[i] = key;
        cells_[i] = std::move(cell);
        ++used_;
        return cells_[i];
    }
    void grow() {
        std::vector<std::uint64_t> oldKeys(keys_.size() * 2, 0);
        std::vector<SharedCell> oldCells(keys_.size() * 2);
        oldKeys.swap(keys_);
        oldCells.swap(cells_);
        --shift_;
        used_ = 0;
        for (std::size_t i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys[i] != 0) {
                insert(oldKeys[i], std::move(oldCells[i]));
            }
        }
    }

    std::vector<std::uint64_t> keys_;
    std::vector<SharedCell> cells_;
    std::size_t used_ = 0;
    int shift_ = 64 - 4; // 16 slots
};

// Builds the rows of one fill. The texts of a row's own (name, category, date, place) are copied
// into shared blocks; reminder dates and amounts repeat a lot, so each distinct cell of those is
// made once and shared by every row that shows it (and the money formatting runs once per amount).
class RowBuilder {
public:
    RowBuilder(ListMode mode, const QLocale& locale)
        : locale_(locale), width_(mode == ListMode::WholeBook ? 25 : 30),
          rubrikWidth_(mode == ListMode::WholeBook ? 20 : 30) {}

    QStringList row(qint64 number, const storage::EventLeading& rec) {
        return row(number, rec.Ereignis, rec.Rubrik, rec.Wann, rec.Wo, rec.Ausgaben, rec.Einnahmen, rec.Termin,
                   rec.Vorlauf);
    }
    // The same from a record's leading bytes, the texts decoded straight into the cells.
    QStringList row(qint64 number, const char* bytes) {
        using L = storage::EventLeading;
        char16_t ereignis[L::kLongestText], rubrik[L::kLongestText], wann[L::kLongestText], wo[L::kLongestText],
            termin[L::kLongestText];
        const auto text = [bytes](L::Field f, char16_t* buf) { return QStringView(buf, L::textInto(bytes, f, buf)); };
        return row(number, text(L::kEreignisField, ereignis), text(L::kRubrikField, rubrik),
                   text(L::kWannField, wann), text(L::kWoField, wo), L::ausgabenOf(bytes), L::einnahmenOf(bytes),
                   text(L::kTerminField, termin), L::vorlaufOf(bytes));
    }

private:
    QStringList row(qint64 number, QStringView ereignis, QStringView rubrik, QStringView wann, QStringView wo,
                    double ausgaben, double einnahmen, QStringView terminText, std::int32_t vorlauf) {
        QStringList cells(kListColumns);
        QString* c = cells.data();
        c[kColNr] = sharedNrCell(number);
        c[kColEreignis] = padded(ereignis, width_);
        c[kColRubrik] = padded(rubrik, rubrikWidth_);
        c[kColWann] = trimmed(wann);
        c[kColWo] = trimmed(wo);
        c[kColBetrag] = betrag(ausgaben, einnahmen);
        c[kColTermin] = termin(terminText);
        c[kColVorlauf] = vorlaufCell(vorlauf);
        return cells;
    }
    // text followed by blanks up to width.
    QString padded(QStringView text, int width) {
        const qsizetype n = text.size();
        const qsizetype w = std::max<qsizetype>(n, width);
        return texts_.make(w, [&](char16_t* dst) {
            copyChars(dst, text.utf16(), n);
            std::fill(dst + n, dst + w, u' ');
        });
    }
    // text without its outer blanks.
    QString trimmed(QStringView text) {
        const QStringView t = trimmedView(text);
        return texts_.make(t.size(), [&](char16_t* dst) { copyChars(dst, t.utf16(), t.size()); });
    }
    QString termin(QStringView text) {
        if (sameText(text, text::kBlankDate)) {
            return text::kBlankDate; // a literal: no reference count to touch per row
        }
        if (!sameText(text, lastTermin_)) {
            lastTermin_ = text.toString();
            lastTerminCell_ = SharedCell(text.size() >= 10 ? lastTermin_ : text::padText(lastTermin_, 10));
        }
        return lastTerminCell_.copy();
    }
    QString betrag(double ausgaben, double einnahmen) {
        const double value = ausgaben > 0 ? -ausgaben : einnahmen > 0 ? einnahmen : 0.0;
        if (value == 0.0) {
            return QString();
        }
        return betraege_.get(value, [&] { return betragCellOf(ausgaben, einnahmen, locale_); });
    }

    const QLocale& locale_;
    int width_;
    int rubrikWidth_;
    CellTexts texts_;
    AmountCells betraege_;
    QString lastTermin_;
    SharedCell lastTerminCell_;
};

} // namespace

QStringList listRow(qint64 number, const storage::EventLeading& rec, ListMode mode, const QLocale& locale) {
    return RowBuilder(mode, locale).row(number, rec);
}

bool categoryMatches(const QString& rubrik, const QString& chosen) {
    return rubrik.trimmed() == chosen.trimmed();
}

bool terminCellHighlighted(const QString& cell, const QDate& today) {
    const std::optional<QDate> d = text::readDate(cell);
    return !(d && *d > today);
}

bool betragCellHighlighted(const QString& cell, const QLocale& locale) {
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        return false;
    }
    return t.contains(locale.negativeSign()) || t.startsWith(QChar('(')) || t.contains(QChar(0x2212));
}

qint64 rowNumber(const QString& nrCell) {
    bool ok = false;
    const qint64 n = nrCell.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

ListContent collectListRows(const storage::DataFolder& folder, const QString& book, const ListFilter& filter,
                            const QLocale& locale) {
    ListContent out;
    storage::EventBookReader reader(folder, book);
    out.io = reader.open();
    if (!out.io) {
        return out;
    }
    out.bookMissing = reader.missing();
    out.bookCount = reader.count();
    // The whole book lists every record: its rows go straight to their places.
    const bool whole = filter.mode == ListMode::WholeBook;
    if (whole) {
        out.rows.resize(reader.count());
    }
    QStringList* const wholeRows = whole ? out.rows.data() : nullptr;
    qsizetype listedCount = 0;
    RowBuilder builder(filter.mode, locale);
    storage::EventLeading rec;
    if (whole) {
        // Every record is listed: its cells are made from its bytes, without decoding it first.
        while (const char* bytes = reader.nextLeadingBytes()) {
            if (out.firstNumber == 0) {
                out.firstNumber = reader.number();
            }
            wholeRows[listedCount++] = builder.row(reader.number(), bytes);
        }
    }
    while (!whole && reader.nextLeading(rec)) {
        bool listed = true;
        if (filter.mode == ListMode::Category) {
            listed = categoryMatches(rec.Rubrik, filter.category);
        } else if (filter.mode == ListMode::Search) {
            const SearchMatch m = matchEvent(filter.criterion, rec, locale);
            if (m == SearchMatch::Stop) {
                break;
            }
            listed = m == SearchMatch::Yes;
        }
        if (listed) {
            if (out.firstNumber == 0) {
                out.firstNumber = reader.number();
            }
            out.rows.append(builder.row(reader.number(), rec));
            ++listedCount;
        }
    }
    if (whole) {
        out.rows.resize(listedCount); // a read error ends the list early
    }
    if (!reader.status()) {
        out.io = reader.status();
    }
    if (out.firstNumber > 0) {
        storage::EventRecord first;
        if (storage::ereignis_lesen(folder, book, out.firstNumber, first)) {
            out.firstDescription = first.Beschreibung;
        }
    }
    return out;
}

void putListRows(grid::Grid& g, QList<QStringList>&& rows) {
    g.beginUpdate();  // one reset for the view instead of one change per row
    g.clearGrid(true);
    QStringList titles;
    for (const ListColumn& c : listColumns()) {
        titles.append(c.title);
    }
    g.setRowCells(0, titles);
    g.setRowsFrom(g.fixedRows(), std::move(rows));
    g.endUpdate();
}

} // namespace chronik::events
