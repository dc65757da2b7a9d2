#pragma once
// Reading the files that hold one fixed-size record (options, layout, version, owner, settings).
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QString>

namespace chronik::storage {

struct SingleRecordRead {
    enum class State {
        Missing,    // no entry of that name at all
        Ok,         // bytes holds the first record (the rest of a longer file is ignored)
        Short,      // a plain file shorter than one record; bytes holds what it has
        Unreadable, // a folder, a dangling link, or a file that cannot be opened or read
    };
    State state = State::Missing;
    QByteArray bytes;
};

// bytes cut or padded with zeros to exactly size bytes.
QByteArray fittedRecord(const QByteArray& bytes, int size);

// Reads the first size bytes of the file at path. Never changes the file.
SingleRecordRead readSingleRecord(const QString& path, int size);

// Writes record as the whole content of the file at path, atomically. What the write would drop is
// kept first (keptcopy.h): the bytes behind the first record of a longer file go to a rest file, a
// file shorter than one record goes whole to its damaged copy; the result's notice() then says so.
// When that copy cannot be written, the file stays as it is and the result fails. A link or a file
// that cannot be read is left to the writer, which refuses the one and replaces the other.
IoResult writeSingleRecord(const QString& path, const QByteArray& record);

// The first line of a small Windows-1252 text file (CR LF, LF or no line end); empty when the file is
// missing, empty or cannot be read.
QString readFirstLine(const QString& path);
// Writes text (Windows-1252) as the whole content of the file, atomically.
IoResult writeTextFile(const QString& path, const QString& text);

} // namespace chronik::storage
