#pragma once
// The reminder program's due scan: every event book of the program folder, then the general
// appointments, one file at a time. Each file is opened, its due entries collected, and closed again
// before the caller shows them, so no file stays open while the user reads. The scan only reads:
// it never creates a missing owner file or Termin.trm.
#include "core/reminder/dueentry.h"
#include "core/storage/datafolder.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace chronik::reminder {

// How the scan of one file ended.
enum class FileScanEnd {
    Complete,   // every whole record was read (a missing file reads as empty)
    BadDate,    // a date that is neither blank nor readable ended the scan of the file
    Unreadable, // the file could not be opened or read to its end
};

struct FileScan {
    QList<DueEntry> due; // the due entries read before the scan ended, in file order
    FileScanEnd end = FileScanEnd::Complete;
    qint64 recordsRead = 0;
};

// The due event reminders of the book file bookFile (a "*.was" name in folder), with the names of
// the book's owner from its ".sti" file when that exists.
FileScan scanBook(const storage::DataFolder& folder, const QString& bookFile, const QDate& today);
// The due general appointments of Termin.trm; a missing file has none.
FileScan scanAppointments(const storage::DataFolder& folder, const QDate& today);

// The whole scan of one run: the list of books and today's date are taken once, when it is made.
class DueScan {
public:
    DueScan(storage::DataFolder folder, const QDate& today);

    const QDate& today() const { return today_; }
    // The book files in the order they are scanned (names ignoring letter case).
    const QStringList& bookFiles() const { return books_; }

    // Whether a file is left to scan.
    bool atEnd() const { return next_ > books_.size(); }
    // Scans the next file (the books in order, then Termin.trm once) and returns its due entries.
    // The file is closed again when this returns. Empty at the end.
    FileScan next();
    // The name of the file the last next() scanned.
    const QString& lastFile() const { return lastFile_; }

    // Every due entry of the remaining files, in the order they are shown.
    QList<DueEntry> rest();

private:
    storage::DataFolder folder_;
    QDate today_;
    QStringList books_;
    qsizetype next_ = 0; // books_.size() stands for Termin.trm
    QString lastFile_;
};

} // namespace chronik::reminder
