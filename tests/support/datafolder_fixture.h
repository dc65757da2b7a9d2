#pragma once
// A fresh, empty data folder in a temporary directory, removed at the end of the test.
#include "core/storage/datafolder.h"
#include "support/files.h"
#include "support/qt_printers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace chronik::test {

// The path of an installation file of data/ in the source tree.
inline QString installationFile(const QString& name) {
    return QDir::cleanPath(QStringLiteral(CHRONIK_FIXTURES "/../../data/") + name);
}

class TempDataFolder {
public:
    TempDataFolder() { EXPECT_TRUE(dir_.isValid()) << "no temporary folder"; }
    // The data folder as the subfolder sub of the temporary folder, so that a test sees what lands
    // beside it (outerPath()).
    explicit TempDataFolder(const QString& sub) : path_(dir_.path() + QLatin1Char('/') + sub) {
        EXPECT_TRUE(dir_.isValid() && QDir().mkpath(path_)) << "no temporary folder";
    }

    QString path() const { return path_; }
    QString outerPath() const { return dir_.path(); }
    storage::DataFolder folder() const { return storage::DataFolder(path_); }
    QString filePath(const QString& name) const { return QDir(path_).filePath(name); }

    // Writes a file (and its subfolders) into the folder.
    void write(const QString& name, const QByteArray& bytes) const {
        const QString p = filePath(name);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // The bytes of a file of the folder; empty when it does not exist.
    QByteArray read(const QString& name) const { return fileBytes(filePath(name)); }
    bool exists(const QString& name) const { return QFileInfo::exists(filePath(name)); }
    // Copies a file of tests/fixtures into the folder, under its own name or as asName.
    void copyFixture(const QString& fixture, const QString& asName = QString()) const {
        write(asName.isEmpty() ? QFileInfo(fixture).fileName() : asName, fixtureBytes(fixture));
    }
    // Copies an installation file of data/ into the folder (e.g. "Ereignis-Hilfe.html").
    void copyInstallationFile(const QString& name) const {
        QFile f(installationFile(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        write(name, f.readAll());
    }

private:
    QTemporaryDir dir_;
    QString path_ = dir_.path();
};

} // namespace chronik::test
