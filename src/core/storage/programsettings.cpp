/*
 * Reads and replaces single groups of a shared INI file. Reading goes straight to the file, while
 * writing edits a scratch copy through QSettings and hands the finished bytes to writeWholeFile.
 */
#include "core/storage/programsettings.h"

#include "core/storage/safewriter.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace chronik::storage {

QMap<QString, QVariant> readSettingsGroup(const DataFolder& folder, const QString& group) {
    QMap<QString, QVariant> values;
    const QString path = folder.file(kProgramSettingsFile);
    if (path.isEmpty() || !QFile::exists(path)) {
        return values;
    }
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(group);
    // childKeys() lists the direct keys of the group; keys in nested groups are not returned.
    for (const QString& key : file.childKeys()) {
        values.insert(key, file.value(key));
    }
    return values;
}

IoResult writeSettingsGroup(const DataFolder& folder, const QString& group,
                            const QMap<QString, QVariant>& values) {
    const QString path = folder.file(kProgramSettingsFile);
    if (path.isEmpty()) {
        return IoResult::failure(writeFailedText(kProgramSettingsFile));
    }
    // QSettings builds the new text in a file of its own outside the data folder; the writer then
    // puts it in place, so the file is replaced whole or not at all.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return IoResult::failure(writeFailedText(path));
    }
    const QString draft = scratch.filePath(kProgramSettingsFile);
    // The draft must start as a full copy, because it replaces the whole file: going on after a
    // failed copy would lose the other groups.
    if (QFile::exists(path) && !QFile::copy(path, draft)) {
        return IoResult::failure(readFailedText(path));
    }
    {
        QSettings file(draft, QSettings::IniFormat);
        // Removing the group first drops stored keys that values no longer holds; setValue alone
        // would leave them.
        file.remove(group);
        file.beginGroup(group);
        for (auto it = values.begin(); it != values.end(); ++it) {
            file.setValue(it.key(), it.value());
        }
        file.endGroup();
        // sync() forces the draft to disk now, so that status() covers the writing too and the
        // draft can be read back below.
        file.sync();
        if (file.status() != QSettings::NoError) {
            return IoResult::failure(writeFailedText(path));
        }
    }
    QFile text(draft);
    if (!text.open(QIODevice::ReadOnly)) {
        return IoResult::failure(writeFailedText(path));
    }
    return writeWholeFile(path, text.readAll(), folder.path());
}

} // namespace chronik::storage
