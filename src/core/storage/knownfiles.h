#pragma once
// The data files as the program itself last read or wrote them, so that a change by anyone else (a
// sync tool, another computer, a program that ignores the folder lock) can be told from its own.
// The program state owns one; the windows record after their reads and writes, the folder watch and
// the windows' buttons compare.
#include "core/storage/bookdateindex.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace chronik::storage {

class KnownFiles {
public:
    // The file at path is as the program just read or wrote it; a change noted for it is settled.
    void record(const QString& path);
    // Compares the file with its record. A difference is noted as a change from outside (to be told
    // once) and the file's new state becomes the record; true then. A file never recorded is
    // recorded now, without a change.
    bool compare(const QString& path);
    // For a window's button: whether any of paths changed from outside since its record, each such
    // change counted as told from now on.
    bool takeChange(const QStringList& paths);

private:
    QHash<QString, std::optional<FileIdentity>> known_;
    QSet<QString> changed_;
};

} // namespace chronik::storage
