#include "core/text/fields.h"

#include "core/text/cp1252.h"

#include <cstring>

namespace chronik::text {

void putI32(char* rec, int offset, std::int32_t value) {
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

QString getShortString(const char* rec, int offset, int capacity) {
    int len = static_cast<unsigned char>(rec[offset]);
    if (len > capacity) {
        len = capacity;
    }
    return fromCp1252(rec + offset + 1, len);
}

void putShortString(char* rec, int offset, int capacity, const QString& text) {
    const QByteArray bytes = toCp1252(text.left(capacity));
    rec[offset] = static_cast<char>(bytes.size());
    std::memcpy(rec + offset + 1, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::memset(rec + offset + 1 + bytes.size(), 0, static_cast<std::size_t>(capacity - bytes.size()));
}

QString getZText(const char* rec, int offset, int size) {
    const void* zero = std::memchr(rec + offset, 0, static_cast<std::size_t>(size));
    const qsizetype len = zero ? static_cast<const char*>(zero) - (rec + offset) : size;
    return fromCp1252(rec + offset, len);
}

void putZText(char* rec, int offset, int size, const QString& text) {
    const QByteArray bytes = toCp1252(text.left(size - 1));
    std::memcpy(rec + offset, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::memset(rec + offset + bytes.size(), 0, static_cast<std::size_t>(size - bytes.size()));
}

} // namespace chronik::text
