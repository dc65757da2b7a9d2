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

// The length of the short string at offset: its length byte, clamped to the capacity.
inline int shortStringLength(const char* rec, int offset, int capacity) {
    const int len = static_cast<unsigned char>(rec[offset]);
    return len < capacity ? len : capacity;
}
// Reads the short string at offset; a length byte above the capacity is clamped to it.
QString getShortString(const char* rec, int offset, int capacity);
// The same into out, reusing its storage (no allocation while it is not shared and has room).
void getShortString(QString& out, const char* rec, int offset, int capacity);
// The same into a character buffer with room for capacity characters; returns the length.
int getShortString(char16_t* out, const char* rec, int offset, int capacity);
// Writes text cut to the capacity; the bytes behind the text are set to 0.
void putShortString(char* rec, int offset, int capacity, const QString& text);
// Writes the short string unless the field already reads as text, so that a field whose text did not
// change keeps its stored bytes exactly: the bytes behind its length, and a length byte above the
// capacity, too.
void putShortStringIfChanged(char* rec, int offset, int capacity, const QString& text);

// A zero-terminated text in a field of size bytes; without a 0 byte the whole field is the text.
QString getZText(const char* rec, int offset, int size);
// Writes text cut to size - 1 characters and zero-fills the rest of the field.
void putZText(char* rec, int offset, int size, const QString& text);

} // namespace chronik::text
