#pragma once
// Helpers for the book window tests: owner files with and without a password, the book named by
// Ereignis.opt, the entries of a folder, and typing into the windows.
#include "core/books/password.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "ereignis/books/hiddenentry.h"
#include "support/datafolder_fixture.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace chronik::test {

// The bytes of an owner record named name, protected by password when it is not empty.
inline QByteArray ownerBytes(const QString& name, const QString& password = QString()) {
    storage::OwnerRecord rec;
    rec.Name = name;
    if (!password.isEmpty()) {
        rec.Schutzblock1 = books::makePasswordBlock(password).value();
        rec.setPasswortBytes(books::passwordMarker());
    }
    return rec.encode();
}

// The book that Ereignis.opt names; "<none>" without the file.
inline QString bookInOptions(const TempDataFolder& dir) {
    const QByteArray bytes = dir.read(QStringLiteral("Ereignis.opt"));
    return bytes.isEmpty() ? QStringLiteral("<none>") : storage::OptionsRecord::decode(bytes).Ereignisbuch;
}

// Every entry below dir (relative paths, sorted) with its size, "Haus.was 0".
inline QStringList listing(const QString& dir) {
    QStringList out;
    QDir d(dir);
    const QFileInfoList entries =
        d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries) {
        out << QStringLiteral("%1 %2").arg(fi.fileName()).arg(fi.isDir() ? -1 : fi.size());
        if (fi.isDir() && !fi.isSymLink()) {
            for (const QString& inner : listing(fi.filePath())) {
                out << fi.fileName() + QLatin1Char('/') + inner;
            }
        }
    }
    return out;
}

// Types text into w key by key, as a keyboard would (any character, not only ASCII).
inline void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    for (const QChar c : text) {
        const int key = c.isLetterOrNumber() || c == QLatin1Char(' ') ? c.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

} // namespace chronik::test
