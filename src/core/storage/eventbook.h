#pragma once
// Event books: "<book>.was" in the data folder, a plain sequence of 10552-byte EventRecords without
// header, kept in ascending order of Wann (equal dates in the order they were stored). Record number
// n (1-based) lies at (n - 1) * 10552.
#include "core/storage/bookdateindex.h"
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"
#include "core/storage/options.h"
#include "core/storage/recordfile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace chronik::storage {

// Everything of an event before its description: what the lists, the data screen, the totals and
// the reminder program need. Read without touching the 10001-byte descriptions.
struct EventLeading {
    static constexpr int kSize = 548;

    QString Ereignis;         // event name, capacity 30
    QString Rubrik;           // category, capacity 20
    QString Wo;               // place, capacity 30
    double Ausgaben = 0;      // expense, non-negative; 0 for an income
    double Einnahmen = 0;     // income, non-negative; 0 for an expense
    QString Termin;           // reminder date "dd.mm.yyyy", or the blank mask / empty for none
    QString Wann;             // event date "dd.mm.yyyy"
    std::int32_t Vorlauf = 0; // lead days of the reminder

    // The fields, for decoding only some of them.
    enum Field : unsigned {
        kEreignisField = 1u << 0,
        kRubrikField = 1u << 1,
        kWoField = 1u << 2,
        kBetraegeField = 1u << 3, // Ausgaben and Einnahmen
        kTerminField = 1u << 4,
        kWannField = 1u << 5,
        kVorlaufField = 1u << 6,
        kAllFields = (1u << 7) - 1,
    };

    // bytes: at least kSize bytes of a record's start (shorter input is read as zeros behind).
    static EventLeading decode(const char* bytes, qsizetype size);
    // The same into rec, reusing its strings' storage (kSize bytes). Only the fields named in fields
    // are decoded; the others keep their values. A reader that rejects most records by one field
    // decodes that one first and the others only for the records it keeps.
    static void decodeInto(EventLeading& rec, const char* bytes, unsigned fields = kAllFields);
    // One text field of leading bytes decoded into out (room for 30 characters) without a string;
    // returns its length. For the fields that are not texts: 0.
    static int textInto(const char* bytes, Field field, char16_t* out);
    static double ausgabenOf(const char* bytes);
    static double einnahmenOf(const char* bytes);
    static std::int32_t vorlaufOf(const char* bytes);
    static constexpr int kLongestText = 30;
};

// A whole event: its leading fields and the description.
struct EventRecord : EventLeading {
    static constexpr int kSize = 10552;
    static constexpr int kDescriptionOffset = 548;
    static constexpr int kDescriptionBytes = 10001; // 10000 characters and the 0 byte
    static constexpr int kWannOffset = 246;

    QString Beschreibung; // at most 10000 characters, line breaks as CR LF

    // The record's bytes as read (zeros for a new record). encode() writes the fields into a copy,
    // so the bytes the program never writes (reserved blocks, padding) stay exactly as read.
    QByteArray raw = QByteArray(kSize, '\0');

    QByteArray encode() const;
    // bytes shorter than kSize are read as zeros behind; longer input is cut.
    static EventRecord decode(const QByteArray& bytes);
    EventLeading leading() const;
};

// "<book>.was" and its path in the data folder (an existing file of that name in other letter case
// is found; a new one is written with a lower-case extension).
QString bookFileName(const QString& book);
QString bookPath(const DataFolder& folder, const QString& book);

// The writing calls take the program's BookDateIndex (nullptr: none, every insertion reads the book's
// dates) and keep it up to date.

// Inserts rec at its date position: in front of the first record whose Wann is strictly later, behind
// every record of the same date; a record or a new Wann that does not read as a date ends the scan,
// and rec goes directly behind that record. Creates a missing book. *recordNumber receives the new
// record's 1-based number. An append writes in place; an insertion in front of other records writes
// the whole new file and replaces the old one atomically. On failure the file is unchanged.
IoResult ereignis_einfuegen(const DataFolder& folder, const QString& book, const EventRecord& rec,
                            qint64* recordNumber = nullptr, BookDateIndex* dates = nullptr);

// Inserts recs as ereignis_einfuegen would insert them one after the other in their order, giving the
// same bytes, but in one atomic rewrite of the book. Creates a missing book; nothing to insert leaves
// the book as it is. On failure the file is unchanged.
IoResult insertEvents(const DataFolder& folder, const QString& book, const std::vector<EventRecord>& recs,
                      BookDateIndex* dates = nullptr);

// shown (when given, for ereignis_loeschen and ereignis_aendern): the bytes of record n as the caller
// read and showed them (EventRecord::raw). When record n holds other bytes now (another program
// changed the book since), the file is left as it is and the result names the reason, so that a
// stale record number never deletes or overwrites a record the user did not see.

// Removes record n (1-based); later records move one place towards the start. One atomic rewrite.
IoResult ereignis_loeschen(const DataFolder& folder, const QString& book, qint64 n,
                           BookDateIndex* dates = nullptr, const QByteArray* shown = nullptr);

// Replaces record n by rec: exactly the result of ereignis_loeschen(n) followed by
// ereignis_einfuegen(rec) (a record whose date did not change moves behind the other records of its
// date), written in one atomic step. *recordNumber receives rec's new 1-based number.
IoResult ereignis_aendern(const DataFolder& folder, const QString& book, qint64 n, const EventRecord& rec,
                          qint64* recordNumber = nullptr, BookDateIndex* dates = nullptr,
                          const QByteArray* shown = nullptr);

// Creates the book file with no records, or empties an existing one.
IoResult buchdatei_anlegen(const DataFolder& folder, const QString& book, BookDateIndex* dates = nullptr);

// Reads record n (1-based).
IoResult ereignis_lesen(const DataFolder& folder, const QString& book, qint64 n, EventRecord& rec);
IoResult ereignis_kopf_lesen(const DataFolder& folder, const QString& book, qint64 n, EventLeading& rec);

// Reads a book from the first record to the last, one record at a time; never holds the whole book.
// Whole records are read in large pieces into one reused buffer, and only the fields asked for are
// decoded from it. A missing book reads as an empty one (missing() tells); a folder or an unreadable
// file fails, and so does a book cut by another program while it is read.
class EventBookReader {
public:
    EventBookReader(const DataFolder& folder, const QString& book);
    explicit EventBookReader(const QString& path);
    ~EventBookReader();
    EventBookReader(const EventBookReader&) = delete;
    EventBookReader& operator=(const EventBookReader&) = delete;

    IoResult open();
    bool missing() const { return missing_; }
    // Whole records at the time of open(); a partial last record is not counted.
    qint64 count() const { return count_; }
    // The 1-based number of the record read last (0 before the first).
    qint64 number() const { return number_; }
    // Read the next record; false at the end or on a read error (then status() fails). The three
    // ways may be mixed: each reads the next record.
    bool next(EventRecord& rec);
    // Decodes only the leading fields named in fields (a mask of EventLeading::Field); the others
    // keep their values.
    bool nextLeading(EventLeading& rec, unsigned fields = EventLeading::kAllFields);
    // The bytes of the next record (EventRecord::kSize of them, for EventLeading::decodeInto and the
    // other decoders of leading bytes), valid until the next call; nullptr at the end or on a read
    // error. A reader that passes over most records decodes the field that decides first and the
    // others only for the records it keeps.
    const char* nextLeadingBytes();
    const IoResult& status() const { return status_; }

private:
    QString path_;
    std::unique_ptr<RecordFile> file_;
    std::unique_ptr<RecordStream> stream_;
    bool missing_ = false;
    qint64 count_ = 0;
    qint64 number_ = 0;
    IoResult status_ = IoResult::success();
};

// Calls each(number, record) for every record in order until it returns false.
IoResult ereignisse_lesen(const DataFolder& folder, const QString& book,
                          const std::function<bool(qint64, const EventRecord&)>& each);
IoResult ereigniskoepfe_lesen(const DataFolder& folder, const QString& book,
                              const std::function<bool(qint64, const EventLeading&)>& each);

// The book summary: record count and year range.
struct BookSummary {
    qint64 recordCount = 0; // whole records in the file
    int firstYear = 0;      // year of the first record whose Wann sorts after " "
    QString firstYearText;
    QString firstWann;
    int lastYear = 0; // year of the last record
    QString lastYearText;
    QString lastWann;
    bool fileMissing = false;     // the book file does not exist: the caller shows its message
    bool yearScanComplete = true; // false: an unreadable year stopped the scan
    IoResult io = IoResult::success();
};

// Reads the summary of the book. The year scan stops at a year (characters 7 to 10 of Wann) that does
// not read as a number; the years and Wann texts not found by then keep their values from previous.
// recordCount is always the number of whole records in the file. Never changes the file.
BookSummary buch_einlesen(const DataFolder& folder, const QString& book, const BookSummary& previous);
// The same for the active book options.Ereignisbuch; when that book is missing, Ereignisbuch is
// cleared and Ereignis.opt written (a failure of that write is in the result's io).
BookSummary buch_einlesen(const DataFolder& folder, OptionsRecord& options, const BookSummary& previous);

// The book summary kept while the book is unchanged: read() gives what buch_einlesen gives and reads
// nothing while the book's path and file identity are those of the last read and previous is that
// read's result (or the summary it was given then). A missing book is always looked at afresh.
class BookSummaryKeeper {
public:
    BookSummary read(const DataFolder& folder, const QString& book, const BookSummary& previous);
    // The options overload: its side effect (a missing book clears Ereignisbuch) stays.
    BookSummary read(const DataFolder& folder, OptionsRecord& options, const BookSummary& previous);
    // Whether the last read() read the book (false: the summary was kept).
    bool lastReadRead() const { return lastRead_; }

private:
    struct Kept {
        QString path;
        FileIdentity id;
        BookSummary given;
        BookSummary result;
    };
    std::optional<Kept> kept_;
    bool lastRead_ = false;
};

// The number of "*.was" files in the data folder (letter case ignored).
int buecher_zaehlen(const DataFolder& folder);

} // namespace chronik::storage
