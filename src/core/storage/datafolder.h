#pragma once
// The data folder: the folder of the running program. Look-ups ignore letter case on every platform;
// new files are written with the spelling given.
#include <QString>
#include <QStringList>

namespace chronik::storage {

class DataFolder {
public:
    DataFolder() = default;
    explicit DataFolder(QString path);

    // The folder, without a trailing separator.
    const QString& path() const { return path_; }
    bool isValid() const { return !path_.isEmpty(); }

    // The path of the entry named name in the folder: the existing entry whose name equals name
    // ignoring case, or folder/name as given when there is none. name may hold subfolders
    // ("Dokumente/a.jpg"); each part is matched ignoring case.
    QString file(const QString& name) const;
    // Whether an entry of that name (ignoring case) exists.
    bool exists(const QString& name) const;
    // The names (not paths) of the plain files of the folder (or of sub, a subfolder) whose name ends
    // with suffix ignoring case, sorted by name ignoring case.
    QStringList filesWithSuffix(const QString& suffix, const QString& sub = QString()) const;

private:
    QString path_;
};

// The entry of dir whose name equals name ignoring case; empty when there is none. An exact match wins.
QString findIgnoringCase(const QString& dir, const QString& name);

} // namespace chronik::storage
