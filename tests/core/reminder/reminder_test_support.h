#pragma once
// Test folders for the due scan: event books, owner files and Termin.trm written as real files.
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/owner.h"
#include "support/files.h"
#include "support/records.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

namespace chronik::testing {

inline storage::EventRecord reminderEvent(const QString& ereignis, const QString& rubrik,
                                          const QString& termin, int vorlauf,
                                          const QString& wann = QStringLiteral("01.01.2026")) {
    return test::eventRecord({.rubrik = rubrik,
                              .ereignis = ereignis,
                              .wo = QStringLiteral("Zuhause"),
                              .wann = wann,
                              .ausgaben = 12.5,
                              .termin = termin,
                              .vorlauf = vorlauf,
                              .beschreibung = QStringLiteral("Beschreibung von ") + ereignis});
}

using test::appointmentRecord;

using test::writeFile;

// Writes the records as the whole file, in the order given (the scan does not care about the order).
inline void writeBook(const QString& path, const QList<storage::EventRecord>& records) {
    writeFile(path, test::recordBytes(records));
}

inline void writeAppointments(const QString& path, const QList<storage::AppointmentRecord>& records) {
    writeFile(path, test::recordBytes(records));
}

inline void writeOwner(const QString& path, const QString& vorname, const QString& name) {
    storage::OwnerRecord o;
    o.Vorname = vorname;
    o.Name = name;
    writeFile(path, o.encode());
}

// Every entry below dir (recursively) with a hash of its contents: a snapshot that shows any file
// created, removed or changed.
inline QMap<QString, QByteArray> folderSnapshot(const QString& dir) {
    QMap<QString, QByteArray> out;
    const QDir root(dir);
    // The System filter also lists links whose target is missing, and Hidden lists dot files, so
    // such entries cannot appear or vanish unnoticed.
    const QFileInfoList entries =
        root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries) {
        // A link to a folder is not followed, which keeps the recursion from running in circles.
        if (fi.isDir() && !fi.isSymLink()) {
            // The folder gets an entry of its own, marked by the slash, so that even an empty
            // folder shows up. A file b inside folder a appears as "a/b".
            out.insert(fi.fileName() + QLatin1Char('/'), QByteArray());
            const QMap<QString, QByteArray> sub = folderSnapshot(fi.absoluteFilePath());
            for (auto it = sub.begin(); it != sub.end(); ++it) {
                out.insert(fi.fileName() + QLatin1Char('/') + it.key(), it.value());
            }
            continue;
        }
        QFile f(fi.absoluteFilePath());
        // Stays in place when the file cannot be opened, for example a dangling link; the entry is
        // then still compared by name.
        QByteArray hash = "unreadable";
        if (f.open(QIODevice::ReadOnly)) {
            hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        }
        out.insert(fi.fileName(), hash);
    }
    return out;
}

} // namespace chronik::testing
