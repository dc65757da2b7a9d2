/*
 * Reads and writes numbers and texts at byte offsets in a record buffer that the caller owns.
 * Offsets are not checked, so the whole field must lie inside the buffer. Texts pass through the
 * Windows-1252 functions, which give one byte per UTF-16 unit; cutting a text by characters
 * therefore also bounds its bytes.
 */
#include "core/text/fields.h"

#include "core/text/cp1252.h"

#include <cstring>

namespace chronik::text {

void putI32(char* rec, int offset, std::int32_t value) {
    // Shifting the unsigned form is independent of the sign and the host's byte order: 402
    // (0x0192) is stored as 92 01 00 00, -1 as four FF bytes.
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        rec[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

void putF64(char* rec, int offset, double value) {
    std::uint64_t v;
    std::memcpy(&v, &value, sizeof v);
    for (int i = 0; i < 8; ++i) {
        rec[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

int getShortString(char16_t* out, const char* rec, int offset, int capacity) {
    const int len = shortStringLength(rec, offset, capacity);
    fromCp1252(rec + offset + 1, len, out);
    return len;
}

void getShortString(QString& out, const char* rec, int offset, int capacity) {
    const int len = shortStringLength(rec, offset, capacity);
    if (out.size() != len) {
        out.resize(len);
    }
    // data() detaches a shared string first, so other copies of out keep their text.
    getShortString(reinterpret_cast<char16_t*>(out.data()), rec, offset, capacity);
}

QString getShortString(const char* rec, int offset, int capacity) {
    QString out;
    getShortString(out, rec, offset, capacity);
    return out;
}

void putShortString(char* rec, int offset, int capacity, const QString& text) {
    const QByteArray bytes = toCp1252(text.left(capacity));
    // The length has a single byte, so capacity must not exceed 255. With capacity 5, "abc" is
    // stored as 3, a, b, c, 0, 0.
    rec[offset] = static_cast<char>(bytes.size());
    std::memcpy(rec + offset + 1, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::memset(rec + offset + 1 + bytes.size(), 0, static_cast<std::size_t>(capacity - bytes.size()));
}

void putShortStringIfChanged(char* rec, int offset, int capacity, const QString& text) {
    // Compares decoded text: a text that is too long or holds characters outside the code page
    // never matches, and the field is written again.
    if (getShortString(rec, offset, capacity) != text) {
        putShortString(rec, offset, capacity, text);
    }
}

QString getZText(const char* rec, int offset, int size) {
    const void* zero = std::memchr(rec + offset, 0, static_cast<std::size_t>(size));
    const qsizetype len = zero ? static_cast<const char*>(zero) - (rec + offset) : size;
    return fromCp1252(rec + offset, len);
}

void putZText(char* rec, int offset, int size, const QString& text) {
    // One byte stays free for the terminating zero, so size must be at least 1.
    const QByteArray bytes = toCp1252(text.left(size - 1));
    std::memcpy(rec + offset, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::memset(rec + offset + bytes.size(), 0, static_cast<std::size_t>(size - bytes.size()));
}

} // namespace chronik::text
