/*
 * Stores event books as files of fixed-size records ordered by their Wann date, and reads them
 * back whole, by leading part or as a summary of years. A write encodes the record, turns its date
 * into a day key, finds the place among the keys of the book and leaves the file work to the
 * record functions; a BookDateIndex, when given, supplies those keys and is updated or dropped
 * afterwards. EventBookReader runs through a book from open() to the end, and the reading
 * functions with callbacks are built on it. Record numbers are 1-based at the interface and
 * 0-based inside.
 */
#include "core/storage/eventbook.h"

#include "core/storage/recordfields.h"
#include "core/storage/recordfile.h"
#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/cp1252.h"
#include "core/text/datetext.h"
#include "core/text/fields.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace chronik::storage {
namespace {

using text::getF64;
using text::getI32;
using text::getShortString;
using text::putF64;
using text::putI32;

// Field offsets and capacities of an EventRecord.
constexpr int kEreignis = 0, kEreignisCap = 30;
// A text field takes a length byte plus its capacity, so Ereignis fills bytes 0 to 30 and the next
// field starts at 31, the one after at 31 + 1 + 30 = 62. The offsets are the file format: changing
// one makes existing books unreadable.
constexpr int kReserved1 = 31, kReserved2 = 62, kReservedCap = 30;
constexpr int kRubrik = 93, kRubrikCap = 20;
constexpr int kWo = 114, kWoCap = 30;
constexpr int kReserved3 = 145, kReserved4 = 176;
// The reserved text before ends with byte 206; byte 207 belongs to no field, and the two 8-byte
// reals start at 208, a multiple of 8.
constexpr int kAusgaben = 208, kEinnahmen = 216;
constexpr int kTermin = 235, kDateCap = 10;
constexpr int kWann = EventRecord::kWannOffset;
constexpr int kReserved5 = 257;
constexpr int kReservedBlock = 268;
constexpr int kVorlauf = 532;
constexpr int kReservedInts[] = {536, 540, 544};
constexpr int kBeschreibung = EventRecord::kDescriptionOffset;
constexpr int kBeschreibungBytes = EventRecord::kDescriptionBytes;

// The fields before the description, each in the part the partial readers ask for.
constexpr RecordField<EventLeading> kLeadingFields[] = {
    textField(kEreignis, kEreignisCap, &EventLeading::Ereignis, EventLeading::kEreignisField),
    textField(kRubrik, kRubrikCap, &EventLeading::Rubrik, EventLeading::kRubrikField),
    textField(kWo, kWoCap, &EventLeading::Wo, EventLeading::kWoField),
    realField(kAusgaben, &EventLeading::Ausgaben, EventLeading::kBetraegeField),
    realField(kEinnahmen, &EventLeading::Einnahmen, EventLeading::kBetraegeField),
    textField(kTermin, kDateCap, &EventLeading::Termin, EventLeading::kTerminField),
    textField(kWann, kDateCap, &EventLeading::Wann, EventLeading::kWannField),
    intField(kVorlauf, &EventLeading::Vorlauf, EventLeading::kVorlaufField),
};
static_assert(kEreignisCap <= EventLeading::kLongestText && kWoCap <= EventLeading::kLongestText &&
              kRubrikCap <= EventLeading::kLongestText);

// A date as the insertion compares it: the Julian day, or kUnreadable for a text that does not read
// as a date.
constexpr qint64 kUnreadable = std::numeric_limits<qint64>::min();

// An unreadable text gets the smallest qint64, so eventPlacement has to test for that key before
// it compares; otherwise such a record would sort as the oldest.
qint64 dayKey(const QString& wann) {
    const std::optional<QDate> d = text::readDate(wann);
    return d ? d->toJulianDay() : kUnreadable;
}

// Calls each(bytes) with the Wann field's bytes (length byte and capacity) of every record of file
// in order until it returns false; false when reading failed.
template <typename Each> bool forEachWann(RecordFile& file, Each each) {
    RecordStream records(file);
    while (const char* rec = records.next()) {
        if (!each(rec + kWann)) {
            return true;
        }
    }
    return !records.failed();
}

// The date keys of every record of file: from the index when it knows the file as it is, else read.
std::optional<std::vector<qint64>> bookDays(RecordFile& file, const BookDateIndex* index) {
    if (index) {
        // The count must match as well, because the places worked out from these dates are used as
        // record positions in the file.
        if (const std::vector<qint64>* days = index->find(file.path());
            days && qint64(days->size()) == file.count()) {
            return *days;
        }
    }
    std::vector<qint64> days;
    days.reserve(static_cast<std::size_t>(file.count()));
    if (!forEachWann(file, [&days](const char* wann) {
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

// Inserts (skip < 0) or replaces record skip by rec, and keeps the date index (if any) in step.
IoResult placeEvent(const QString& path, const EventRecord& rec, qint64 skip, qint64* recordNumber,
                    BookDateIndex* index, const QByteArray* shown = nullptr) {
    const QByteArray bytes = rec.encode();
    // The key comes from the encoded bytes, not from rec.Wann, so that it equals the key a later
    // reading of the file would give, even if encoding shortened or changed the text.
    const qint64 key = dayKey(getShortString(bytes.constData(), kWann, kDateCap));
    std::vector<qint64> days;
    bool known = false;
    qint64 placed = -1;
    const IoResult r = placeRecord(
        path, EventRecord::kSize, bytes, skip,
        [&](RecordFile& f, qint64 s) -> std::optional<qint64> {
            std::optional<std::vector<qint64>> d = bookDays(f, index);
            // An empty result tells placeRecord that the dates could not be read, so no place can
            // be given.
            if (!d) {
                return std::nullopt;
            }
            days = std::move(*d);
            known = true;
            return eventPlacement(days, s, key);
        },
        &placed, shown);
    // After a failure the dates of the file are no longer certain; the next placement reads them
    // again.
    if (index && !r) {
        index->drop(path);
    }
    if (!r) {
        return r;
    }
    if (index) {
        // The old date must go before the new one comes in, since placed counts positions without
        // the replaced record. With 10, 20, 30, skip 0 and key 25, erasing leaves 20, 30 and
        // inserting at 1 gives 20, 25, 30.
        if (skip >= 0 && known) {
            days.erase(days.begin() + skip);
        }
        days.insert(days.begin() + placed, key); // a created file has no earlier dates
        // Storing has to follow the write, because the index ties the dates to the file as it is
        // at this moment.
        index->store(path, std::move(days));
    }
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

void EventLeading::decodeInto(EventLeading& e, const char* buf, unsigned fields) {
    decodeFields(e, buf, kLeadingFields, fields);
}

// A field for which the table has no text entry gives length 0 and leaves out untouched.
int EventLeading::textInto(const char* bytes, Field field, char16_t* out) {
    const RecordField<EventLeading>* f = textFieldOf<EventLeading>(kLeadingFields, field);
    return f ? getShortString(out, bytes, f->offset, f->size) : 0;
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

// Bytes missing at the end count as zeros, so fields beyond them decode as empty texts and 0: with
// size 31 only Ereignis is filled. A negative size is treated as 0, and bytes is then not read.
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

// Starts from the raw bytes that decode kept and lays the fields over them, so bytes that no field
// covers survive reading and writing a record. This matters beyond the book itself: the calendar
// identities find a record by the hash of its bytes.
QByteArray EventRecord::encode() const {
    QByteArray out = fittedRecord(raw, kSize);
    encodeFields(static_cast<const EventLeading&>(*this), out, kLeadingFields);
    // The reserved fields the program never fills are written empty.
    char* r = out.data();
    for (int off : {kReserved1, kReserved2, kReserved3, kReserved4}) {
        text::putShortStringIfChanged(r, off, kReservedCap, QString());
    }
    text::putShortStringIfChanged(r, kReserved5, kDateCap, QString());
    // Just the first byte of the block is cleared; the bytes behind it stay as they are in raw.
    r[kReservedBlock] = 0;
    for (int off : kReservedInts) {
        putI32(r, off, 0);
    }
    // An unchanged description is left alone, which keeps whatever bytes stand behind its
    // terminating zero. One that fills the whole area without a zero byte is written again even
    // when its text is equal.
    if (text::getZText(r, kBeschreibung, kBeschreibungBytes) != Beschreibung ||
        std::memchr(r + kBeschreibung, 0, kBeschreibungBytes) == nullptr) {
        text::putZText(r, kBeschreibung, kBeschreibungBytes, Beschreibung);
    }
    return out;
}

EventRecord EventRecord::decode(const QByteArray& bytes) {
    EventRecord e;
    // Whatever the length of the input, raw ends up exactly kSize long, so the field offsets below
    // stay inside it. Extra bytes are cut off and missing ones become zeros.
    e.raw = bytes.left(kSize);
    if (e.raw.size() < kSize) {
        e.raw.append(QByteArray(kSize - e.raw.size(), '\0'));
    }
    const char* r = e.raw.constData();
    decodeFields(static_cast<EventLeading&>(e), r, kLeadingFields);
    e.Beschreibung = text::getZText(r, kBeschreibung, kBeschreibungBytes);
    return e;
}

EventLeading EventRecord::leading() const {
    return EventLeading(*this);
}

QString bookFileName(const QString& book) {
    return book + QStringLiteral(".was");
}

// A name that is not a plain file name, such as one with a path separator, gives an empty path, on
// which reads find nothing and writes fail.
QString bookPath(const DataFolder& folder, const QString& book) {
    return folder.file(bookFileName(book));
}

IoResult ereignis_einfuegen(const DataFolder& folder, const QString& book, const EventRecord& rec,
                            qint64* recordNumber, BookDateIndex* dates) {
    // Skip -1 means that no record is replaced.
    return placeEvent(bookPath(folder, book), rec, -1, recordNumber, dates);
}

IoResult insertEvents(const DataFolder& folder, const QString& book, const std::vector<EventRecord>& recs,
                      BookDateIndex* dates) {
    // Without records the book is not touched, nor created when it is missing.
    if (recs.empty()) {
        return IoResult::success();
    }
    const QString path = bookPath(folder, book);
    std::vector<QByteArray> bytes;
    std::vector<qint64> keys;
    bytes.reserve(recs.size());
    keys.reserve(recs.size());
    for (const EventRecord& rec : recs) {
        bytes.push_back(rec.encode());
        keys.push_back(dayKey(getShortString(bytes.back().constData(), kWann, kDateCap)));
    }
    std::vector<qint64> days;
    // The whole batch goes through one insertRecords call, and the callback tells it where each
    // new record stands in the finished book. Without a file the dates start empty, and the new
    // records are ordered among themselves.
    const IoResult r = insertRecords(path, EventRecord::kSize, bytes,
                                     [&](RecordFile* f) -> std::optional<std::vector<qint64>> {
                                         days.clear();
                                         if (f) {
                                             std::optional<std::vector<qint64>> d = bookDays(*f, dates);
                                             if (!d) {
                                                 return std::nullopt;
                                             }
                                             days = std::move(*d);
                                         }
                                         // The insertions one after the other: each new record's place among
                                         // the dates so far, and which of the new records stands at each
                                         // place.
                                         std::vector<qint64> owner(days.size(), -1);
                                         // With dates 10, 30 and new keys 20, 10: key 20 goes to
                                         // place 1, then key 10 also goes to place 1, behind the
                                         // equal date, and pushes 20 to place 2. The dates become
                                         // 10, 10, 20, 30 and owner becomes -1, 1, 0, -1.
                                         for (std::size_t j = 0; j < keys.size(); ++j) {
                                             const qint64 p = eventPlacement(days, -1, keys[j]);
                                             days.insert(days.begin() + p, keys[j]);
                                             owner.insert(owner.begin() + p, qint64(j));
                                         }
                                         // The places are collected only now because a later
                                         // insertion can shift an earlier one. In the example
                                         // above the result is 2 for the first new record and 1
                                         // for the second.
                                         std::vector<qint64> at(keys.size());
                                         for (std::size_t i = 0; i < owner.size(); ++i) {
                                             if (owner[i] >= 0) {
                                                 at[static_cast<std::size_t>(owner[i])] = qint64(i);
                                             }
                                         }
                                         return at;
                                     });
    if (dates) {
        // The callback leaves the new dates in days, so a list shorter than the batch cannot
        // describe the book and is not stored.
        if (r && qint64(days.size()) >= qint64(recs.size())) {
            dates->store(path, std::move(days));
        } else {
            dates->drop(path);
        }
    }
    return r;
}

IoResult ereignis_loeschen(const DataFolder& folder, const QString& book, qint64 n, BookDateIndex* dates,
                           const QByteArray* shown) {
    const QString path = bookPath(folder, book);
    // The known dates stay usable when they describe the file just before the deletion.
    std::optional<std::vector<qint64>> days;
    if (dates) {
        // This look-up must come before the removal: afterwards the file has another identity and
        // the index no longer answers for it. The dates are copied because the pointer leads into
        // the index.
        if (const std::vector<qint64>* d = dates->find(path)) {
            days = *d;
        }
    }
    const IoResult r = removeRecord(path, EventRecord::kSize, n - 1, shown);
    if (!dates) {
        return r;
    }
    // The number is checked against the dates as well as the result, so the erase stays within the
    // list: deleting record 2 of 10, 20, 30 leaves 10, 30. In all other cases the entry is
    // dropped, which costs a reading of the dates later but cannot misplace a record.
    if (r && days && n >= 1 && n <= qint64(days->size())) {
        days->erase(days->begin() + (n - 1));
        dates->store(path, std::move(*days));
    } else {
        dates->drop(path);
    }
    return r;
}

IoResult ereignis_aendern(const DataFolder& folder, const QString& book, qint64 n, const EventRecord& rec,
                          qint64* recordNumber, BookDateIndex* dates, const QByteArray* shown) {
    // Number 0 would become skip -1, which placeEvent takes as an insertion, so a change would add
    // a record instead.
    if (n < 1) {
        return IoResult::failure(recordMissingText(n));
    }
    // A new date can move the record, so the caller has to go on with the number returned in
    // recordNumber, not with n.
    return placeEvent(bookPath(folder, book), rec, n - 1, recordNumber, dates, shown);
}

IoResult buchdatei_anlegen(const DataFolder& folder, const QString& book, BookDateIndex* dates) {
    const QString path = bookPath(folder, book);
    // The dates are dropped before the file is created, so none of the old book's remain whether
    // or not creation succeeds.
    if (dates) {
        dates->drop(path);
    }
    return createEmpty(path);
}

IoResult ereignis_lesen(const DataFolder& folder, const QString& book, qint64 n, EventRecord& rec) {
    QByteArray bytes;
    IoResult r = readRecordAt(bookPath(folder, book), EventRecord::kSize, n - 1, bytes);
    // On failure rec keeps its former content.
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
    // Only the leading part is read from the file; the description behind it is left out.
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
    : path_(path), file_(std::make_unique<RecordFile>(path, EventRecord::kSize)) {}

EventBookReader::~EventBookReader() = default;

IoResult EventBookReader::open() {
    // The stream was built on file_, so it goes first, before the file is closed and opened again.
    // Resetting everything here lets open() be called again to read from the start.
    stream_.reset();
    number_ = 0;
    count_ = 0;
    missing_ = false;
    switch (entryKind(path_)) {
    case EntryKind::Missing:
        // A missing book is no error: the status is success, the count 0, and without a stream the
        // first read already reports the end. Callers that care must ask for the missing flag.
        missing_ = true;
        status_ = IoResult::success();
        return status_;
    case EntryKind::Unusable:
        status_ = IoResult::failure(readFailedText(path_));
        return status_;
    case EntryKind::File:
        break;
    }
    file_->close();
    if (!file_->open()) {
        status_ = IoResult::failure(readFailedText(path_));
        return status_;
    }
    count_ = file_->count();
    stream_ = std::make_unique<RecordStream>(*file_);
    status_ = IoResult::success();
    return status_;
}

// Gives the bytes of the next whole record, which next() relies on when it copies
// EventRecord::kSize of them. A null result means either the end or a failure, and status() tells
// which. After a failure the status keeps further calls from touching the stream.
const char* EventBookReader::nextLeadingBytes() {
    if (!stream_ || !status_) {
        return nullptr;
    }
    const char* bytes = stream_->next();
    if (!bytes) {
        if (stream_->failed()) {
            status_ = IoResult::failure(readFailedText(path_));
        }
        return nullptr;
    }
    // Set only when a record was read, so after the end the number is still that of the last
    // record.
    number_ = stream_->index() + 1;
    return bytes;
}

bool EventBookReader::next(EventRecord& rec) {
    const char* bytes = nextLeadingBytes();
    if (!bytes) {
        return false;
    }
    rec = EventRecord::decode(QByteArray(bytes, EventRecord::kSize));
    return true;
}

bool EventBookReader::nextLeading(EventLeading& rec, unsigned fields) {
    const char* bytes = nextLeadingBytes();
    if (!bytes) {
        return false;
    }
    EventLeading::decodeInto(rec, bytes, fields);
    return true;
}

// Stopping early by returning false from each is a success, and so is a missing book, for which
// each is not called. A read failure shows up only after the records before it have been passed
// on.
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
    // The same object is filled for every record, so each must copy what it wants to keep.
    EventLeading rec;
    while (reader.nextLeading(rec)) {
        if (!each(reader.number(), rec)) {
            break;
        }
    }
    return reader.status();
}

// Starts from previous, so the years and dates that the scan does not find keep their former
// values, also for a missing book. The scan ends at the first record whose date gives no year:
// with "01.02.1990", "05.06.1995" and an empty date, the first year is 1990, the last 1995, the
// count 3, and yearScanComplete is false while io is still success.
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
    const bool read = forEachWann(file, [&](const char* bytes) {
        getShortString(wann, bytes, 0, kDateCap);
        const std::optional<int> year = yearOf(wann);
        if (!firstFound) {
            const int len = std::min<int>(static_cast<unsigned char>(bytes[0]), kDateCap);
            // An empty text or a single blank is not taken as a first date.
            if (QByteArrayView(bytes + 1, len) > QByteArrayView(" ")) {
                if (!year) {
                    s.yearScanComplete = false;
                    return false;
                }
                firstFound = true;
                s.firstYear = *year;
                s.firstYearText = QString::number(*year);
                // A deep copy, so that wann keeps its buffer to itself and can be refilled for the
                // next record.
                s.firstWann = QString(wann.constData(), wann.size());
            }
        }
        if (!year) {
            s.yearScanComplete = false;
            return false;
        }
        // Keeps the raw length byte and characters, since bytes belongs to the record just
        // visited; the text is made once, after the scan.
        std::memcpy(last, bytes, sizeof last);
        lastFound = true;
        return true;
    });
    if (lastFound) {
        s.lastWann = getShortString(last, 0, kDateCap);
        // The year can be taken without a test: last is copied only after yearOf found a year in
        // the same bytes.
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
    // A missing book is also deselected in the options. From here io tells whether saving them
    // worked, while fileMissing still tells that the book was not there.
    if (s.fileMissing) {
        options.Ereignisbuch.clear();
        s.io = optionen_speichern(folder, options);
    }
    return s;
}

namespace {

// Decides whether a kept summary may be handed out again, so a field added to BookSummary must be
// compared here too, or a difference in it would go unnoticed.
bool sameSummary(const BookSummary& a, const BookSummary& b) {
    return a.recordCount == b.recordCount && a.firstYear == b.firstYear &&
           a.firstYearText == b.firstYearText && a.firstWann == b.firstWann && a.lastYear == b.lastYear &&
           a.lastYearText == b.lastYearText && a.lastWann == b.lastWann && a.fileMissing == b.fileMissing &&
           a.yearScanComplete == b.yearScanComplete && a.io.ok() == b.io.ok() &&
           a.io.reason() == b.io.reason();
}

} // namespace

BookSummary BookSummaryKeeper::read(const DataFolder& folder, const QString& book,
                                    const BookSummary& previous) {
    const QString path = bookPath(folder, book);
    // Plain values rather than optionals: GCC's -O3 takes the optional's payload for unset here.
    const std::optional<FileIdentity> probed = book.isEmpty() ? std::nullopt : fileIdentity(path);
    const bool known = probed.has_value();
    const FileIdentity before = probed.value_or(FileIdentity{});
    // The summary depends on previous only for what the year scan did not find, and reading again
    // from its own result gives that result: so either previous read on an unchanged book is kept.
    if (known && kept_ && kept_->path == path && kept_->id == before &&
        (sameSummary(previous, kept_->result) || sameSummary(previous, kept_->given))) {
        lastRead_ = false;
        return kept_->result;
    }
    lastRead_ = true;
    // Cleared before reading, so that a failed or disturbed reading leaves no older summary
    // behind.
    kept_.reset();
    BookSummary s = buch_einlesen(folder, book, previous);
    const std::optional<FileIdentity> after = known ? fileIdentity(path) : std::nullopt;
    // The identity is taken before and after the reading and must be equal, otherwise a write in
    // between could leave a summary of mixed content filed under a valid identity. Failed readings
    // are not kept either, so the next call tries again.
    if (known && s.io && after.value_or(FileIdentity{}) == before && after.has_value()) {
        kept_ = Kept{path, before, previous, s};
    }
    return s;
}

BookSummary BookSummaryKeeper::read(const DataFolder& folder, OptionsRecord& options,
                                    const BookSummary& previous) {
    BookSummary s = read(folder, options.Ereignisbuch, previous);
    // This changes only the returned copy, so the result of saving the options does not get into
    // the kept summary.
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
