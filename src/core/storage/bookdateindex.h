#pragma once
// The dates of the event books written last, so that an insertion need not read every date of a
// large book again (an append to a book of 20,000 events would otherwise read 20,000 dates first).
// The program state owns one and hands it to the storage calls that place or remove events; they
// keep it up to date with their own writes. An entry is used only while its file has exactly the
// identity it had when its dates were known, so a change by anyone else is never missed.
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace chronik::storage {

// What identifies one state of a file: a rename gives a new inode, an append a new size, an
// in-place write a new change time.
struct FileIdentity {
    qint64 dev = 0, ino = 0, size = 0, mtime = 0, ctime = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the plain file at path; nullopt when there is none, or where the platform does
// not tell (then nothing is kept and every insertion reads the dates).
std::optional<FileIdentity> fileIdentity(const QString& path);

class BookDateIndex {
public:
    // The date keys of the records of the book at path, one per record in order, when they are
    // known for the file exactly as it is now; nullptr otherwise.
    const std::vector<qint64>* find(const QString& path) const;
    // Keeps days as the date keys of the file at path as it is now.
    void store(const QString& path, std::vector<qint64> days);
    void drop(const QString& path);

private:
    static constexpr std::size_t kBooks = 4; // the books written last
    struct Entry {
        QString path;
        FileIdentity id;
        std::vector<qint64> days;
    };
    std::vector<Entry> entries_; // the book written last first
};

} // namespace chronik::storage
