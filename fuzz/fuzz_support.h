#pragma once
// What the record-file fuzz targets share: a failed check aborts (libFuzzer reports the input), the
// input cut into records of a size (an empty input still gives one empty part), and the input
// written as a file.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace chronik::fuzz {

inline void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

inline QByteArray inputBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Calls each(part) for every record-sized part of bytes, the last one possibly short; once with an
// empty part when bytes is empty.
template <typename Each> void forEachPart(const QByteArray& bytes, qsizetype recordSize, Each each) {
    for (qsizetype at = 0; at < bytes.size() || at == 0; at += recordSize) {
        each(bytes.mid(at, recordSize));
        if (at + recordSize >= bytes.size()) {
            break;
        }
    }
}

inline void writeInput(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace chronik::fuzz
