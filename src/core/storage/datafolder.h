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

    // Whether name can name an entry of the folder itself: not empty, not "." or "..", and without a
    // path separator (/ or \) or a control character. Names read from files are checked here before
    // they become paths; the limits of typed names (length, reserved characters) are not.
    static bool isPlainName(const QString& name);

    // The path of the entry named name in the folder: the existing entry whose name equals name
    // ignoring case, or folder/name as given when there is none. A name that is not a plain name gives
    // an empty path, which names no file: a read finds nothing, a write fails and creates nothing.
    QString file(const QString& name) const;
    // The same for an entry of the subfolder sub ("Hintergrund", "a.bmp"); both parts must be plain
    // names and each is matched ignoring case.
    QString file(const QString& sub, const QString& name) const;
    // Whether an entry of that name (ignoring case) exists.
    bool exists(const QString& name) const;
    // The names (not paths) of the plain files of the folder (or of sub, a subfolder) whose name ends
    // with suffix ignoring case, sorted by name ignoring case. A refused sub has no files.
    QStringList filesWithSuffix(const QString& suffix, const QString& sub = QString()) const;

private:
    QString path_;
};

// The entry of dir whose name equals name ignoring case; empty when there is none. An exact match wins.
QString findIgnoringCase(const QString& dir, const QString& name);

} // namespace chronik::storage
