#include "core/events/eventlist.h"

#include "core/grid/grid.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <mutex>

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

QString betragCell(const storage::EventLeading& rec, const QLocale& locale) {
    if (rec.Ausgaben > 0) {
        return padLeftAndBlank(text::formatMoney(-rec.Ausgaben, locale), 12);
    }
    if (rec.Einnahmen > 0) {
        return padLeftAndBlank(text::formatMoney(rec.Einnahmen, locale), 12);
    }
    return QString();
}

namespace {

// The blanks that trimming removes (QChar::isSpace), with a fast path for ASCII.
inline bool isBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r') || (c >= 0x80 && QChar(c).isSpace());
}

// text without its outer blanks, always in a list of its own: the record's texts are read into
// the same lists again for the next record, which a shared list would make copy first.
QString trimmedCopy(const QString& text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(p[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(p[end - 1])) {
        --end;
    }
    return QString(reinterpret_cast<const QChar*>(p + begin), end - begin);
}

// text without its outer blanks: the text itself (shared) when it has none.
QString trimmedText(const QString& text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(p[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(p[end - 1])) {
        --end;
    }
    if (begin == 0 && end == text.size()) {
        return text;
    }
    return QString(reinterpret_cast<const QChar*>(p + begin), end - begin);
}

// Equal texts, compared inline: most rows compare their reminder date with the same one or two texts.
inline bool sameText(const QString& a, const QString& b) {
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
}

// text followed by blanks up to width (never cut), in one allocation.
QString padRight(const QString& text, int width) {
    const qsizetype n = text.size();
    if (n >= width) {
        return text;
    }
    QString out(width, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), n, dst);
    std::fill(dst + n, dst + width, u' ');
    return out;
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
    return QString::fromRawData(reinterpret_cast<const QChar*>(block + (n & (kBlockSize - 1)) * kStride), len);
}

// Builds the rows of one fill. Books repeat their categories, places, reminders and amounts a lot,
// so each distinct text of those is made once and then shared by every row that shows it (and the
// money formatting runs once per amount).
class RowBuilder {
public:
    RowBuilder(ListMode mode, const QLocale& locale)
        : locale_(locale), width_(mode == ListMode::WholeBook ? 25 : 30),
          rubrikWidth_(mode == ListMode::WholeBook ? 20 : 30) {}

    QStringList row(qint64 number, const storage::EventLeading& rec) {
        QStringList cells(kListColumns);
        QString* c = cells.data();
        c[kColNr] = sharedNrCell(number);
        c[kColEreignis] = padRight(rec.Ereignis, width_);
        c[kColRubrik] = cached(rubriken_, rec.Rubrik, [this](const QString& t) { return padRight(t, rubrikWidth_); });
        c[kColWann] = trimmedCopy(rec.Wann);
        c[kColWo] = cached(orte_, rec.Wo, trimmedText);
        c[kColBetrag] = betrag(rec);
        c[kColTermin] = termin(rec.Termin);
        c[kColVorlauf] = vorlaufCell(rec.Vorlauf);
        return cells;
    }

private:
    template <typename Make>
    static QString cached(QHash<QString, QString>& cache, const QString& text, Make make) {
        auto it = cache.constFind(text);
        if (it == cache.constEnd()) {
            it = cache.insert(text, make(text));
        }
        return it.value();
    }
    QString termin(const QString& text) {
        if (sameText(text, text::kBlankDate)) {
            return text::kBlankDate; // a literal: no reference count to touch per row
        }
        if (!sameText(text, lastTermin_)) {
            lastTermin_ = text;
            lastTerminCell_ = text.size() >= 10 ? text : text::padText(text, 10);
        }
        return lastTerminCell_;
    }
    QString betrag(const storage::EventLeading& rec) {
        const double value = rec.Ausgaben > 0 ? -rec.Ausgaben : rec.Einnahmen > 0 ? rec.Einnahmen : 0.0;
        if (value == 0.0) {
            return QString();
        }
        auto it = betraege_.constFind(value);
        if (it == betraege_.constEnd()) {
            it = betraege_.insert(value, betragCell(rec, locale_));
        }
        return it.value();
    }

    const QLocale& locale_;
    int width_;
    int rubrikWidth_;
    QHash<QString, QString> rubriken_;
    QHash<QString, QString> orte_;
    QHash<double, QString> betraege_;
    QString lastTermin_;
    QString lastTerminCell_;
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
    out.rows.reserve(filter.mode == ListMode::WholeBook ? reader.count() : 0);
    RowBuilder builder(filter.mode, locale);
    storage::EventLeading rec;
    while (reader.nextLeading(rec)) {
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
        }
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

void putListRows(grid::Grid& g, const QList<QStringList>& rows) {
    g.beginUpdate();  // one reset for the view instead of one change per row
    g.clearGrid(true);
    QStringList titles;
    for (const ListColumn& c : listColumns()) {
        titles.append(c.title);
    }
    g.setRowCells(0, titles);
    g.setRowsFrom(g.fixedRows(), rows);
    g.endUpdate();
}

} // namespace chronik::events
