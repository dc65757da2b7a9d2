#include "core/events/eventexport.h"

#include "core/events/eventlist.h"
#include "core/storage/safewriter.h"
#include "core/text/cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace chronik::events {

QString csvFileName(const QString& chosen) {
    if (chosen.contains(QStringLiteral(".csv"), Qt::CaseSensitive)) {
        return chosen;
    }
    return chosen + QStringLiteral(".csv");
}

QString exportHeader() {
    return QStringLiteral("Ereignis#Rubrik#Wann#Wo#Betrag#Termin#Vorlauf#");
}

namespace {

// The blanks that trimming removes (QChar::isSpace), with a fast path for ASCII.
inline bool isBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r') || (c >= 0x80 && QChar(c).isSpace());
}

// The export text being written: a buffer that grows by doubling, filled through a position.
class Output {
public:
    explicit Output(std::size_t expected) : buf_(static_cast<qsizetype>(expected), Qt::Uninitialized) {}

    // Appends text without its outer blanks, in Windows-1252.
    void appendTrimmed(const QString& text) {
        const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
        const char16_t* begin = p;
        const char16_t* end = p + text.size();
        while (begin < end && isBlank(*begin)) {
            ++begin;
        }
        // Padded cells end in runs of blanks: drop them four at a time first.
        for (std::uint64_t w; end - begin >= 4; end -= 4) {
            std::memcpy(&w, end - 4, 8);
            if (w != 0x0020002000200020ull) {
                break;
            }
        }
        while (end > begin && isBlank(end[-1])) {
            --end;
        }
        const std::size_t n = static_cast<std::size_t>(end - begin);
        room(n + 8);
        char* dst = buf_.data() + pos_;
        const char16_t* src = begin;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        // Four characters at a time while they are ASCII (the usual case), narrowed in a register.
        for (; end - src >= 4; src += 4, dst += 4) {
            std::uint64_t w;
            std::memcpy(&w, src, 8);
            if (w & 0xFF80FF80FF80FF80ull) {
                break;
            }
            const std::uint32_t b = static_cast<std::uint32_t>((w & 0xFF) | ((w >> 8) & 0xFF00) |
                                                               ((w >> 16) & 0xFF0000) | ((w >> 24) & 0xFF000000));
            std::memcpy(dst, &b, 4);
        }
#endif
        for (; src < end; ++src) {
            const char16_t c = *src;
            *dst++ = c < 0x80 ? static_cast<char>(c) : text::charToCp1252(QChar(c));
        }
        pos_ += n;
    }
    void append(const char* s, std::size_t n) {
        room(n);
        std::memcpy(buf_.data() + pos_, s, n);
        pos_ += n;
    }
    QByteArray take() {
        buf_.truncate(static_cast<qsizetype>(pos_));
        return std::move(buf_);
    }

private:
    void room(std::size_t n) {
        if (pos_ + n > static_cast<std::size_t>(buf_.size())) {
            buf_.resize(static_cast<qsizetype>(std::max(static_cast<std::size_t>(buf_.size()) * 2, pos_ + n)));
        }
    }
    QByteArray buf_;
    std::size_t pos_ = 0;
};

} // namespace

QByteArray exportBytes(qsizetype rowCount, const std::function<const QString&(qsizetype, int)>& cell) {
    Output out(static_cast<std::size_t>(64 + rowCount * 96));
    out.appendTrimmed(exportHeader());
    out.append("\r\n", 2);
    constexpr qsizetype kAhead = 4;  // the cell texts lie scattered in the heap: fetch them early
    for (qsizetype r = 0; r < rowCount; ++r) {
        if (r + kAhead < rowCount) {
            for (int c = kColEreignis; c <= kColVorlauf; ++c) {
#if defined(__GNUC__)
                __builtin_prefetch(cell(r + kAhead, c).constData());
#else
                (void)cell(r + kAhead, c);
#endif
            }
        }
        for (int c = kColEreignis; c <= kColVorlauf; ++c) {
            out.appendTrimmed(cell(r, c));
            out.append("#", 1);
        }
        out.append("\r\n", 2);
    }
    return out.take();
}

QByteArray exportBytes(const QList<QStringList>& rows) {
    static const QString kNone;
    return exportBytes(rows.size(), [&](qsizetype r, int c) -> const QString& {
        const QStringList& row = rows.at(r);
        return c < row.size() ? row.at(c) : kNone;
    });
}

storage::IoResult writeExport(const QString& path, const QByteArray& bytes) {
    return storage::writeWholeFile(path, bytes);
}

} // namespace chronik::events
