#pragma once
// Reading and writing whole files for the tests: a file's bytes to compare, and bytes put in place
// as the file a test starts from.
#include <QByteArray>
#include <QString>

namespace chronik::test {

// The bytes of the file at path; empty when it does not exist or cannot be read.
QByteArray fileBytes(const QString& path);

// Writes bytes as the whole file at path, replacing what was there; false when that fails.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

// The same, and a failed write fails the test.
void writeFile(const QString& path, const QByteArray& bytes);

// The bytes of the file name below tests/fixtures ("calendar/khal-stadtfest.ics"); a missing one
// fails the test.
QByteArray fixtureBytes(const QString& name);

} // namespace chronik::test
