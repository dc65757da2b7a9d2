#pragma once
// Readable failure output for Qt values in GoogleTest: texts instead of arrays of 2-byte objects.
#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
