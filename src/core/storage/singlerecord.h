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

// The first line of a small Windows-1252 text file (CR LF, LF or no line end); empty when the file is
// missing, empty or cannot be read.
QString readFirstLine(const QString& path);
// Writes text (Windows-1252) as the whole content of the file, atomically.
IoResult writeTextFile(const QString& path, const QString& text);

} // namespace chronik::storage
