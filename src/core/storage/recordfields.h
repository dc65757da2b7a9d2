#pragma once
// The fields of a record type, declared once: each record type lists its fields (kind, offset,
// capacity, member) in one table, and its encoding, decoding and partial readers all walk that
// table, so that the offsets cannot drift apart between them.
#include "core/text/fields.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace chronik::storage {

template <class Record> struct RecordField {
    enum class Kind { Text, Int32, Real, Bytes };

    Kind kind = Kind::Int32;
    int offset = 0;
    // Text: the capacity in characters (behind one length byte); Bytes: the number of bytes.
    int size = 0;
    QString Record::*text = nullptr;
    std::int32_t Record::*int32 = nullptr;
    double Record::*real = nullptr;
    QByteArray Record::*bytes = nullptr;
    // For record types read in parts: the part (a bit of the type's own field set) this field is in.
    unsigned part = 0;
};

// A short string: one length byte, then capacity characters in Windows-1252.
template <class Record>
constexpr RecordField<Record> textField(int offset, int capacity, QString Record::*member,
                                        unsigned part = 0) {
    RecordField<Record> f;
    f.kind = RecordField<Record>::Kind::Text;
    f.offset = offset;
    f.size = capacity;
    f.text = member;
    f.part = part;
    return f;
}

// A little-endian 32-bit integer.
template <class Record>
constexpr RecordField<Record> intField(int offset, std::int32_t Record::*member, unsigned part = 0) {
    RecordField<Record> f;
    f.kind = RecordField<Record>::Kind::Int32;
    f.offset = offset;
    f.size = 4;
    f.int32 = member;
    f.part = part;
    return f;
}

// A little-endian IEEE double.
template <class Record>
constexpr RecordField<Record> realField(int offset, double Record::*member, unsigned part = 0) {
    RecordField<Record> f;
    f.kind = RecordField<Record>::Kind::Real;
    f.offset = offset;
    f.size = 8;
    f.real = member;
    f.part = part;
    return f;
}

// A block of bytes kept exactly as held (a value shorter than size is padded with zeros).
template <class Record>
constexpr RecordField<Record> bytesField(int offset, int size, QByteArray Record::*member,
                                         unsigned part = 0) {
    RecordField<Record> f;
    f.kind = RecordField<Record>::Kind::Bytes;
    f.offset = offset;
    f.size = size;
    f.bytes = member;
    f.part = part;
    return f;
}

// Writes the fields of rec into out, which holds the whole record. A text whose field already reads
// as it keeps its stored bytes (text::putShortStringIfChanged).
template <class Record, class Fields>
void encodeFields(const Record& rec, QByteArray& out, const Fields& fields) {
    using Kind = typename RecordField<Record>::Kind;
    for (const RecordField<Record>& f : fields) {
        switch (f.kind) {
        case Kind::Text:
            text::putShortStringIfChanged(out.data(), f.offset, f.size, rec.*f.text);
            break;
        case Kind::Int32:
            text::putI32(out.data(), f.offset, rec.*f.int32);
            break;
        case Kind::Real:
            text::putF64(out.data(), f.offset, rec.*f.real);
            break;
        case Kind::Bytes: {
            QByteArray block = (rec.*f.bytes).left(f.size);
            block.append(QByteArray(f.size - block.size(), '\0'));
            out.replace(f.offset, f.size, block);
            break;
        }
        }
    }
}

// Reads the fields of the whole record bytes into rec; with parts, only the fields of those parts.
template <class Record, class Fields>
void decodeFields(Record& rec, const char* bytes, const Fields& fields, unsigned parts = ~0u) {
    using Kind = typename RecordField<Record>::Kind;
    for (const RecordField<Record>& f : fields) {
        if (f.part != 0 && (f.part & parts) == 0) {
            continue;
        }
        switch (f.kind) {
        case Kind::Text:
            text::getShortString(rec.*f.text, bytes, f.offset, f.size);
            break;
        case Kind::Int32:
            rec.*f.int32 = text::getI32(bytes, f.offset);
            break;
        case Kind::Real:
            rec.*f.real = text::getF64(bytes, f.offset);
            break;
        case Kind::Bytes:
            rec.*f.bytes = QByteArray(bytes + f.offset, f.size);
            break;
        }
    }
}

// The field of fields in part that is a text, or nullptr.
template <class Record, class Fields>
const RecordField<Record>* textFieldOf(const Fields& fields, unsigned part) {
    for (const RecordField<Record>& f : fields) {
        if (f.part == part && f.kind == RecordField<Record>::Kind::Text) {
            return &f;
        }
    }
    return nullptr;
}

} // namespace chronik::storage
