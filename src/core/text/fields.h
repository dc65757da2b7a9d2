#pragma once
// Field codecs for fixed-size records: little-endian integers and doubles, short strings
// (one length byte, then the capacity in Windows-1252) and zero-terminated text fields.
#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <cstring>

namespace chronik::text {

// Inline: the sequential readers decode these for every record.
inline std::int32_t getI32(const char* rec, int offset) {
    return qFromLittleEndian<std::int32_t>(rec + offset);
}
void putI32(char* rec, int offset, std::int32_t value);
inline double getF64(const char* rec, int offset) {
    const std::uint64_t v = qFromLittleEndian<std::uint64_t>(rec + offset);
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}
void putF64(char* rec, int offset, double value);

// Reads the short string at offset; a length byte above the capacity is clamped to it.
QString getShortString(const char* rec, int offset, int capacity);
// Writes text cut to the capacity; the bytes behind the text are set to 0.
void putShortString(char* rec, int offset, int capacity, const QString& text);

// A zero-terminated text in a field of size bytes; without a 0 byte the whole field is the text.
QString getZText(const char* rec, int offset, int size);
// Writes text cut to size - 1 characters and zero-fills the rest of the field.
void putZText(char* rec, int offset, int size, const QString& text);

} // namespace chronik::text
