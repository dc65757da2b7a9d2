#include "core/storage/eventbook.h"

#include "core/storage/recordfile.h"
#include "core/storage/safewriter.h"
#include "core/text/cp1252.h"
#include "core/text/datetext.h"
#include "core/text/fields.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace chronik::storage {
namespace {

using text::getF64;
using text::getI32;
using text::getShortString;
using text::putF64;
using text::putI32;

// Field offsets and capacities of an EventRecord.
constexpr int kEreignis = 0, kEreignisCap = 30;
constexpr int kReserved1 = 31, kReserved2 = 62, kReservedCap = 30;
constexpr int kRubrik = 93, kRubrikCap = 20;
constexpr int kWo = 114, kWoCap = 30;
constexpr int kReserved3 = 145, kReserved4 = 176;
constexpr int kAusgaben = 208, kEinnahmen = 216;
constexpr int kTermin = 235, kDateCap = 10;
constexpr int kWann = EventRecord::kWannOffset;
constexpr int kReserved5 = 257;
constexpr int kReservedBlock = 268;
constexpr int kVorlauf = 532;
constexpr int kReservedInts[] = {536, 540, 544};
constexpr int kBeschreibung = EventRecord::kDescriptionOffset;
constexpr int kBeschreibungBytes = EventRecord::kDescriptionBytes;

// The bytes of each leading field (EventLeading::Field bit i is entry i).
constexpr RecordFile::ByteRange kFieldParts[] = {
    {kEreignis, kEreignis + 1 + kEreignisCap}, {kRubrik, kRubrik + 1 + kRubrikCap}, {kWo, kWo + 1 + kWoCap},
    {kAusgaben, kEinnahmen + 8},               {kTermin, kTermin + 1 + kDateCap},   {kWann, kWann + 1 + kDateCap},
    {kVorlauf, kVorlauf + 4},
};

// The byte ranges of the fields of a mask, neighbours joined into one copy (a gap of a few bytes
// costs less to copy than a copy of its own).
std::vector<RecordFile::ByteRange> partsOf(unsigned fields) {
    std::vector<RecordFile::ByteRange> out;
    for (std::size_t i = 0; i < std::size(kFieldParts); ++i) {
        if (!(fields & (1u << i))) {
            continue;
        }
        const RecordFile::ByteRange p = kFieldParts[i];
        if (!out.empty() && p.begin - out.back().end <= 16) {
            out.back().end = p.end;
        } else {
            out.push_back(p);
        }
    }
    return out;
}

// Full records read ahead by the sequential reader (about 340 KB).
constexpr qint64 kReadAhead = 32;
// Leading parts read ahead by nextLeading() (about 140 KB, from 2.7 MB of the file).
constexpr qint64 kLeadAhead = 256;

// A date as the insertion compares it: the Julian day, or kUnreadable for a text that does not read
// as a date.
constexpr qint64 kUnreadable = std::numeric_limits<qint64>::min();

qint64 dayKey(const QString& wann) {
    const std::optional<QDate> d = text::readDate(wann);
    return d ? d->toJulianDay() : kUnreadable;
}

// What identifies one state of a file: a rename gives a new inode, an append a new size, an
// in-place write a new change time.
struct FileIdentity {
    qint64 dev = 0, ino = 0, size = 0, mtime = 0, ctime = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                        qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                        qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
#else
    Q_UNUSED(path);
    return std::nullopt; // no cache: every insertion reads the dates
#endif
}

// The dates of the books written last, so that an insertion need not read 20,000 dates again. An
// entry is used only while the file has exactly the identity it had when its dates were known; the
// program's own writes update it.
class DateCache {
  public:
    const std::vector<qint64>* find(const QString& path, const FileIdentity& id) const {
        for (const Entry& e : entries_) {
            if (e.path == path && e.id == id) {
                return &e.days;
            }
        }
        return nullptr;
    }
    void store(const QString& path, std::vector<qint64> days) {
        drop(path);
        const std::optional<FileIdentity> id = identityOf(path);
        if (!id) {
            return;
        }
        entries_.insert(entries_.begin(), Entry{path, *id, std::move(days)});
        if (entries_.size() > kBooks) {
            entries_.pop_back();
        }
    }
    void drop(const QString& path) {
        std::erase_if(entries_, [&](const Entry& e) { return e.path == path; });
    }

  private:
    static constexpr std::size_t kBooks = 4;
    struct Entry {
        QString path;
        FileIdentity id;
        std::vector<qint64> days;
    };
    std::vector<Entry> entries_;
};

DateCache& dateCache() {
    static DateCache cache;
    return cache;
}

// The dates of every record of file, from the cache or read (11 bytes per record).
// Calls each(k, bytes) with the Wann field's bytes (length byte and capacity) of every record k in
// order until it returns false; false when reading failed. The dates come in batches through the
// mapped reader, which touches nothing else of the records.
template <typename Each>
bool forEachWann(RecordFile& file, Each each) {
    constexpr int kLen = kWann + 1 + kDateCap;
    constexpr qint64 kBatch = 256;
    static constexpr RecordFile::ByteRange kParts[] = {{kWann, kLen}};
    std::vector<char> buf(static_cast<std::size_t>(kBatch * kLen));
    for (qint64 first = 0; first < file.count(); first += kBatch) {
        const qint64 n = std::min(kBatch, file.count() - first);
        if (!file.readLeading(first, n, kLen, buf.data(), kParts)) {
            return false;
        }
        for (qint64 k = 0; k < n; ++k) {
            if (!each(first + k, buf.data() + k * kLen + kWann)) {
                return true;
            }
        }
    }
    return true;
}

std::optional<std::vector<qint64>> bookDays(RecordFile& file) {
    const std::optional<FileIdentity> id = identityOf(file.path());
    if (id) {
        if (const std::vector<qint64>* days = dateCache().find(file.path(), *id);
            days && qint64(days->size()) == file.count()) {
            return *days;
        }
    }
    std::vector<qint64> days;
    days.reserve(static_cast<std::size_t>(file.count()));
    if (!forEachWann(file, [&days](qint64, const char* wann) {
            days.push_back(dayKey(getShortString(wann, 0, kDateCap)));
            return true;
        })) {
        return std::nullopt;
    }
    return days;
}

// The insertion index of a record of date key among days with index skip left out.
qint64 eventPlacement(const std::vector<qint64>& days, qint64 skip, qint64 key) {
    const qint64 remaining = qint64(days.size()) - (skip >= 0 ? 1 : 0);
    for (qint64 p = 0; p < remaining; ++p) {
        const qint64 existing = days[static_cast<std::size_t>((skip >= 0 && p >= skip) ? p + 1 : p)];
        if (key == kUnreadable || existing == kUnreadable) {
            return p + 1; // directly behind the record that ended the scan
        }
        if (key < existing) {
            return p;
        }
    }
    return remaining;
}

// Inserts (skip < 0) or replaces record skip by rec, and keeps the date cache in step.
IoResult placeEvent(const QString& path, const EventRecord& rec, qint64 skip, qint64* recordNumber) {
    const QByteArray bytes = rec.encode();
    const qint64 key = dayKey(getShortString(bytes.constData(), kWann, kDateCap));
    std::vector<qint64> days;
    bool known = false;
    qint64 placed = -1;
    const IoResult r = placeRecord(
        path, EventRecord::kSize, bytes, skip,
        [&](RecordFile& f, qint64 s) -> std::optional<qint64> {
            std::optional<std::vector<qint64>> d = bookDays(f);
            if (!d) {
                return std::nullopt;
            }
            days = std::move(*d);
            known = true;
            return eventPlacement(days, s, key);
        },
        &placed);
    if (!r) {
        dateCache().drop(path);
        return r;
    }
    if (skip >= 0 && known) {
        days.erase(days.begin() + skip);
    }
    days.insert(days.begin() + placed, key); // a created file has no earlier dates
    dateCache().store(path, std::move(days));
    if (recordNumber) {
        *recordNumber = placed + 1;
    }
    return r;
}

// The integer value of characters 7 to 10 of a Wann text: leading blanks, an optional sign, digits.
std::optional<int> yearOf(QStringView wann) {
    const QStringView s = wann.mid(6, 4);
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i >= s.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    return negative ? -value : value;
}

} // namespace

namespace {

// The code page as a table, built once from the character mapping.
const char16_t* cp1252Table() {
    static const auto table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            t[b] = text::cp1252ToChar(static_cast<unsigned char>(b)).unicode();
        }
        return t;
    }();
    return table.data();
}

// The length of the short string at offset, clamped to its capacity.
int shortStringLength(const char* rec, int offset, int capacity) {
    return std::min<int>(static_cast<unsigned char>(rec[offset]), capacity);
}

// Decodes the len characters of the short string at offset into dst.
void shortStringChars(const char* rec, int offset, int len, const char16_t* table, char16_t* dst) {
    const unsigned char* src = reinterpret_cast<const unsigned char*>(rec + offset + 1);
    for (int i = 0; i < len; ++i) {
        dst[i] = table[src[i]];
    }
}

// getShortString into an existing string: no allocation while the string is not shared and has room.
void shortStringInto(QString& out, const char* rec, int offset, int capacity, const char16_t* table) {
    const int len = shortStringLength(rec, offset, capacity);
    if (out.size() != len) {
        out.resize(len);
    }
    shortStringChars(rec, offset, len, table, reinterpret_cast<char16_t*>(out.data()));
}

} // namespace

void EventLeading::decodeInto(EventLeading& e, const char* buf, unsigned fields) {
    const char16_t* table = cp1252Table();
    if (fields & kEreignisField) {
        shortStringInto(e.Ereignis, buf, kEreignis, kEreignisCap, table);
    }
    if (fields & kRubrikField) {
        shortStringInto(e.Rubrik, buf, kRubrik, kRubrikCap, table);
    }
    if (fields & kWoField) {
        shortStringInto(e.Wo, buf, kWo, kWoCap, table);
    }
    if (fields & kBetraegeField) {
        e.Ausgaben = getF64(buf, kAusgaben);
        e.Einnahmen = getF64(buf, kEinnahmen);
    }
    if (fields & kTerminField) {
        shortStringInto(e.Termin, buf, kTermin, kDateCap, table);
    }
    if (fields & kWannField) {
        shortStringInto(e.Wann, buf, kWann, kDateCap, table);
    }
    if (fields & kVorlaufField) {
        e.Vorlauf = getI32(buf, kVorlauf);
    }
}

int EventLeading::textInto(const char* bytes, Field field, char16_t* out) {
    int offset = 0;
    int capacity = 0;
    switch (field) {
    case kEreignisField:
        offset = kEreignis, capacity = kEreignisCap;
        break;
    case kRubrikField:
        offset = kRubrik, capacity = kRubrikCap;
        break;
    case kWoField:
        offset = kWo, capacity = kWoCap;
        break;
    case kTerminField:
        offset = kTermin, capacity = kDateCap;
        break;
    case kWannField:
        offset = kWann, capacity = kDateCap;
        break;
    default:
        return 0;
    }
    static_assert(kEreignisCap <= kLongestText && kWoCap <= kLongestText && kRubrikCap <= kLongestText);
    const int len = shortStringLength(bytes, offset, capacity);
    shortStringChars(bytes, offset, len, cp1252Table(), out);
    return len;
}

double EventLeading::ausgabenOf(const char* bytes) {
    return getF64(bytes, kAusgaben);
}

double EventLeading::einnahmenOf(const char* bytes) {
    return getF64(bytes, kEinnahmen);
}

std::int32_t EventLeading::vorlaufOf(const char* bytes) {
    return getI32(bytes, kVorlauf);
}

EventLeading EventLeading::decode(const char* bytes, qsizetype size) {
    char padded[kSize];
    const char* buf = bytes;
    if (size < kSize) {
        const qsizetype n = std::max<qsizetype>(size, 0);
        if (n > 0) {
            std::memcpy(padded, bytes, static_cast<std::size_t>(n));
        }
        std::memset(padded + n, 0, static_cast<std::size_t>(kSize - n));
        buf = padded;
    }
    EventLeading e;
    decodeInto(e, buf);
    return e;
}

QByteArray EventRecord::encode() const {
    QByteArray out = raw.left(kSize);
    if (out.size() < kSize) {
        out.append(QByteArray(kSize - out.size(), '\0'));
    }
    char* r = out.data();
    putShortStringKeeping(r, kEreignis, kEreignisCap, Ereignis);
    for (int off : {kReserved1, kReserved2, kReserved3, kReserved4}) {
        putShortStringKeeping(r, off, kReservedCap, QString());
    }
    putShortStringKeeping(r, kRubrik, kRubrikCap, Rubrik);
    putShortStringKeeping(r, kWo, kWoCap, Wo);
    putF64(r, kAusgaben, Ausgaben);
    putF64(r, kEinnahmen, Einnahmen);
    putShortStringKeeping(r, kTermin, kDateCap, Termin);
    putShortStringKeeping(r, kWann, kDateCap, Wann);
    putShortStringKeeping(r, kReserved5, kDateCap, QString());
    r[kReservedBlock] = 0;
    putI32(r, kVorlauf, Vorlauf);
    for (int off : kReservedInts) {
        putI32(r, off, 0);
    }
    if (text::getZText(r, kBeschreibung, kBeschreibungBytes) != Beschreibung ||
        std::memchr(r + kBeschreibung, 0, kBeschreibungBytes) == nullptr) {
        text::putZText(r, kBeschreibung, kBeschreibungBytes, Beschreibung);
    }
    return out;
}

EventRecord EventRecord::decode(const QByteArray& bytes) {
    EventRecord e;
    e.raw = bytes.left(kSize);
    if (e.raw.size() < kSize) {
        e.raw.append(QByteArray(kSize - e.raw.size(), '\0'));
    }
    const char* r = e.raw.constData();
    const EventLeading head = EventLeading::decode(r, kSize);
    e.Ereignis = head.Ereignis;
    e.Rubrik = head.Rubrik;
    e.Wo = head.Wo;
    e.Ausgaben = head.Ausgaben;
    e.Einnahmen = head.Einnahmen;
    e.Termin = head.Termin;
    e.Wann = head.Wann;
    e.Vorlauf = head.Vorlauf;
    e.Beschreibung = text::getZText(r, kBeschreibung, kBeschreibungBytes);
    return e;
}

EventLeading EventRecord::leading() const {
    EventLeading e;
    e.Ereignis = Ereignis;
    e.Rubrik = Rubrik;
    e.Wo = Wo;
    e.Ausgaben = Ausgaben;
    e.Einnahmen = Einnahmen;
    e.Termin = Termin;
    e.Wann = Wann;
    e.Vorlauf = Vorlauf;
    return e;
}

QString bookFileName(const QString& book) {
    return book + QStringLiteral(".was");
}

QString bookPath(const DataFolder& folder, const QString& book) {
    return folder.file(bookFileName(book));
}

IoResult ereignis_einfuegen(const DataFolder& folder, const QString& book, const EventRecord& rec,
                            qint64* recordNumber) {
    return placeEvent(bookPath(folder, book), rec, -1, recordNumber);
}

IoResult ereignis_loeschen(const DataFolder& folder, const QString& book, qint64 n) {
    const QString path = bookPath(folder, book);
    // The cached dates stay usable when they describe the file just before the deletion.
    std::optional<std::vector<qint64>> days;
    if (const std::optional<FileIdentity> id = identityOf(path)) {
        if (const std::vector<qint64>* d = dateCache().find(path, *id)) {
            days = *d;
        }
    }
    const IoResult r = removeRecord(path, EventRecord::kSize, n - 1);
    if (r && days && n >= 1 && n <= qint64(days->size())) {
        days->erase(days->begin() + (n - 1));
        dateCache().store(path, std::move(*days));
    } else {
        dateCache().drop(path);
    }
    return r;
}

IoResult ereignis_aendern(const DataFolder& folder, const QString& book, qint64 n, const EventRecord& rec,
                          qint64* recordNumber) {
    if (n < 1) {
        return IoResult::failure(recordMissingText(n));
    }
    return placeEvent(bookPath(folder, book), rec, n - 1, recordNumber);
}

IoResult buchdatei_anlegen(const DataFolder& folder, const QString& book) {
    const QString path = bookPath(folder, book);
    dateCache().drop(path);
    return createEmpty(path);
}

IoResult ereignis_lesen(const DataFolder& folder, const QString& book, qint64 n, EventRecord& rec) {
    QByteArray bytes;
    IoResult r = readRecordAt(bookPath(folder, book), EventRecord::kSize, n - 1, bytes);
    if (r) {
        rec = EventRecord::decode(bytes);
    }
    return r;
}

IoResult ereignis_kopf_lesen(const DataFolder& folder, const QString& book, qint64 n, EventLeading& rec) {
    const QString path = bookPath(folder, book);
    switch (entryKind(path)) {
    case EntryKind::Missing:
        return IoResult::failure(fileMissingText(path));
    case EntryKind::Unusable:
        return IoResult::failure(readFailedText(path));
    case EntryKind::File:
        break;
    }
    RecordFile file(path, EventRecord::kSize);
    if (!file.open()) {
        return IoResult::failure(readFailedText(path));
    }
    if (n < 1 || n > file.count()) {
        return IoResult::failure(recordMissingText(n));
    }
    char buf[EventLeading::kSize];
    if (!file.read(n - 1, 0, buf, EventLeading::kSize)) {
        return IoResult::failure(readFailedText(path));
    }
    rec = EventLeading::decode(buf, EventLeading::kSize);
    return IoResult::success();
}

EventBookReader::EventBookReader(const DataFolder& folder, const QString& book)
    : EventBookReader(bookPath(folder, book)) {}

EventBookReader::EventBookReader(const QString& path)
    : path_(path), file_(std::make_unique<RecordFile>(path, EventRecord::kSize)), fields_(EventLeading::kAllFields),
      parts_(partsOf(EventLeading::kAllFields)) {}

void EventBookReader::selectLeading(unsigned fields, unsigned testFields, std::function<bool(const char*)> test) {
    fields_ = fields;
    testFields_ = test ? testFields : 0;
    test_ = test ? std::move(test) : nullptr;
    parts_ = partsOf(fields);
    testParts_ = partsOf(testFields_);
    restParts_ = partsOf(fields & ~testFields_);
    leadCount_ = 0; // the records read ahead were read for the selection before
    kept_.clear();
    keptNext_ = 0;
}

EventBookReader::~EventBookReader() = default;

IoResult EventBookReader::open() {
    next_ = 0;
    count_ = 0;
    chunkCount_ = 0;
    leadCount_ = 0;
    missing_ = false;
    switch (entryKind(path_)) {
    case EntryKind::Missing:
        missing_ = true;
        status_ = IoResult::success();
        return status_;
    case EntryKind::Unusable:
        status_ = IoResult::failure(readFailedText(path_));
        return status_;
    case EntryKind::File:
        break;
    }
    if (!file_->open()) {
        status_ = IoResult::failure(readFailedText(path_));
        return status_;
    }
    count_ = file_->count();
    status_ = IoResult::success();
    return status_;
}

bool EventBookReader::fill() {
    const qint64 first = next_;
    const qint64 n = std::min(kReadAhead, count_ - first);
    chunk_.resize(n * EventRecord::kSize);
    if (!file_->readRecords(first, n, chunk_.data())) {
        status_ = IoResult::failure(readFailedText(path_));
        chunkCount_ = 0;
        return false;
    }
    chunkFirst_ = first;
    chunkCount_ = n;
    return true;
}

bool EventBookReader::next(EventRecord& rec) {
    if (!status_ || next_ >= count_) {
        return false;
    }
    if (next_ < chunkFirst_ || next_ >= chunkFirst_ + chunkCount_) {
        if (!fill()) {
            return false;
        }
    }
    const qint64 at = (next_ - chunkFirst_) * EventRecord::kSize;
    rec = EventRecord::decode(QByteArray(chunk_.constData() + at, EventRecord::kSize));
    ++next_;
    return true;
}

const char* EventBookReader::nextLeadingBytes() {
    while (status_ && next_ < count_) {
        if (next_ < leadFirst_ || next_ >= leadFirst_ + leadCount_) {
            const qint64 n = std::min(kLeadAhead, count_ - next_);
            lead_.resize(n * EventLeading::kSize);
            char* buf = lead_.data();
            bool ok = false;
            if (!test_) {
                ok = file_->readLeading(next_, n, EventLeading::kSize, buf, parts_);
            } else if (file_->readLeading(next_, n, EventLeading::kSize, buf, testParts_)) {
                kept_.clear();
                keptNext_ = 0;
                for (qint64 k = 0; k < n; ++k) {
                    if (test_(buf + k * EventLeading::kSize)) {
                        kept_.push_back(k);
                    }
                }
                ok = file_->readLeadingOf(next_, kept_, EventLeading::kSize, buf, restParts_);
            }
            if (!ok) {
                status_ = IoResult::failure(readFailedText(path_));
                leadCount_ = 0;
                return nullptr;
            }
            leadFirst_ = next_;
            leadCount_ = n;
        }
        if (!test_) {
            return lead_.constData() + (next_++ - leadFirst_) * EventLeading::kSize;
        }
        // The next record that passed the test, or on to the next read-ahead.
        while (keptNext_ < kept_.size() && leadFirst_ + kept_[keptNext_] < next_) {
            ++keptNext_;
        }
        if (keptNext_ == kept_.size()) {
            next_ = leadFirst_ + leadCount_;
            continue;
        }
        next_ = leadFirst_ + kept_[keptNext_++];
        return lead_.constData() + (next_++ - leadFirst_) * EventLeading::kSize;
    }
    return nullptr;
}

bool EventBookReader::nextLeading(EventLeading& rec) {
    const char* bytes = nextLeadingBytes();
    if (!bytes) {
        return false;
    }
    EventLeading::decodeInto(rec, bytes, fields_);
    return true;
}

IoResult ereignisse_lesen(const DataFolder& folder, const QString& book,
                          const std::function<bool(qint64, const EventRecord&)>& each) {
    EventBookReader reader(folder, book);
    if (IoResult r = reader.open(); !r) {
        return r;
    }
    EventRecord rec;
    while (reader.next(rec)) {
        if (!each(reader.number(), rec)) {
            break;
        }
    }
    return reader.status();
}

IoResult ereigniskoepfe_lesen(const DataFolder& folder, const QString& book,
                              const std::function<bool(qint64, const EventLeading&)>& each) {
    EventBookReader reader(folder, book);
    if (IoResult r = reader.open(); !r) {
        return r;
    }
    EventLeading rec;
    while (reader.nextLeading(rec)) {
        if (!each(reader.number(), rec)) {
            break;
        }
    }
    return reader.status();
}

BookSummary buch_einlesen(const DataFolder& folder, const QString& book, const BookSummary& previous) {
    BookSummary s = previous;
    s.recordCount = 0;
    s.fileMissing = false;
    s.yearScanComplete = true;
    s.io = IoResult::success();
    const QString path = bookPath(folder, book);
    if (book.isEmpty() || entryKind(path) == EntryKind::Missing) {
        s.fileMissing = true;
        return s;
    }
    RecordFile file(path, EventRecord::kSize);
    if (!file.open()) {
        s.io = IoResult::failure(readFailedText(path));
        return s;
    }
    s.recordCount = file.count();
    // Every date is checked for its year, but texts are made only for the first and the last one.
    bool firstFound = false;
    char last[1 + kDateCap];
    bool lastFound = false;
    QString wann;
    const char16_t* table = cp1252Table();
    const bool read = forEachWann(file, [&](qint64, const char* bytes) {
        shortStringInto(wann, bytes, 0, kDateCap, table);
        const std::optional<int> year = yearOf(wann);
        if (!firstFound) {
            const int len = std::min<int>(static_cast<unsigned char>(bytes[0]), kDateCap);
            if (QByteArrayView(bytes + 1, len) > QByteArrayView(" ")) {
                if (!year) {
                    s.yearScanComplete = false;
                    return false;
                }
                firstFound = true;
                s.firstYear = *year;
                s.firstYearText = QString::number(*year);
                s.firstWann = QString(wann.constData(), wann.size());
            }
        }
        if (!year) {
            s.yearScanComplete = false;
            return false;
        }
        std::memcpy(last, bytes, sizeof last);
        lastFound = true;
        return true;
    });
    if (lastFound) {
        s.lastWann = getShortString(last, 0, kDateCap);
        s.lastYear = *yearOf(s.lastWann);
        s.lastYearText = QString::number(s.lastYear);
    }
    if (!read) {
        s.io = IoResult::failure(readFailedText(path));
        s.yearScanComplete = false;
    }
    return s;
}
BookSummary buch_einlesen(const DataFolder& folder, OptionsRecord& options, const BookSummary& previous) {
    BookSummary s = buch_einlesen(folder, options.Ereignisbuch, previous);
    if (s.fileMissing) {
        options.Ereignisbuch.clear();
        s.io = optionen_speichern(folder, options);
    }
    return s;
}

int buecher_zaehlen(const DataFolder& folder) {
    return static_cast<int>(folder.filesWithSuffix(QStringLiteral(".was")).size());
}

} // namespace chronik::storage
