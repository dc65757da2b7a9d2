/*
 * Reads and writes whole files through a local QFile, whose destructor closes the file on each
 * return path.
 */
#include "support/files.h"

#include <QFile>

#include <gtest/gtest.h>

namespace chronik::test {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // An empty file and one that cannot be opened give the same empty result.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    EXPECT_TRUE(writeFileBytes(path, bytes)) << "cannot write " << path.toStdString();
}

QByteArray fixtureBytes(const QString& name) {
    QFile f(QStringLiteral(CHRONIK_FIXTURES "/") + name);
    // EXPECT_TRUE records the failure but does not stop: the caller goes on with empty bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "no fixture " << name.toStdString();
    return f.readAll();
}

} // namespace chronik::test
