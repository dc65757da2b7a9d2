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

// The export text being written: a buffer filled through a position. With a sink the buffer keeps
// its size and is handed to the sink whenever the next text would not fit; without one it grows by
// doubling and holds the whole text.
class Output {
  public:
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    Output(std::size_t size, Sink sink)
        : buf_(static_cast<qsizetype>(size), Qt::Uninitialized), sink_(std::move(sink)) {}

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
            const std::uint32_t b = static_cast<std::uint32_t>(
                (w & 0xFF) | ((w >> 8) & 0xFF00) | ((w >> 16) & 0xFF0000) | ((w >> 24) & 0xFF000000));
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
    // Hands the rest to the sink; false once any hand-over failed.
    bool finish() {
        flush();
        return !failed_;
    }
    bool failed() const {
        return failed_;
    }
    QByteArray take() {
        buf_.truncate(static_cast<qsizetype>(pos_));
        return std::move(buf_);
    }

  private:
    void room(std::size_t n) {
        if (pos_ + n <= static_cast<std::size_t>(buf_.size())) {
            return;
        }
        if (sink_) {
            flush();
            if (n <= static_cast<std::size_t>(buf_.size())) {
                return;
            }
        }
        // Without a sink, or for a text longer than the whole buffer.
        buf_.resize(static_cast<qsizetype>(std::max(static_cast<std::size_t>(buf_.size()) * 2, pos_ + n)));
    }
    void flush() {
        if (sink_ && pos_ > 0) {
            // After a failure the rest is dropped: the file is discarded anyway.
            failed_ = failed_ || !sink_(buf_.constData(), static_cast<qsizetype>(pos_));
            pos_ = 0;
        }
    }
    QByteArray buf_;
    std::size_t pos_ = 0;
    Sink sink_;
    bool failed_ = false;
};

// Writes the header and the rows into out; stops early once the sink failed.
void writeRows(Output& out, qsizetype rowCount, const ExportCell& cell) {
    out.appendTrimmed(exportHeader());
    out.append("\r\n", 2);
    // The cell texts lie scattered in the heap: each row's cells are looked up kAhead rows early,
    // their texts fetched into the cache, and the looked-up cells kept for when the row is written.
    constexpr int kCols = kColVorlauf - kColEreignis + 1;
    constexpr qsizetype kAhead = 4;
    const QString* ahead[kAhead][kCols];
    const auto lookUp = [&](qsizetype r) {
        const QString** slot = ahead[r % kAhead];
        for (int c = 0; c < kCols; ++c) {
            slot[c] = &cell(r, kColEreignis + c);
#if defined(__GNUC__)
            __builtin_prefetch(slot[c]->constData());
#endif
        }
    };
    for (qsizetype r = 0; r < std::min(rowCount, kAhead); ++r) {
        lookUp(r);
    }
    for (qsizetype r = 0; r < rowCount && !out.failed(); ++r) {
        const QString* row[kCols];
        std::copy(ahead[r % kAhead], ahead[r % kAhead] + kCols, row);
        if (r + kAhead < rowCount) {
            lookUp(r + kAhead);
        }
        for (const QString* text : row) {
            out.appendTrimmed(*text);
            out.append("#", 1);
        }
        out.append("\r\n", 2);
    }
}

// The streaming buffer: small enough to stay in the cache, large enough that the writes are few.
constexpr std::size_t kStreamBuffer = 64 * 1024;

} // namespace

QByteArray exportBytes(qsizetype rowCount, const ExportCell& cell) {
    Output out(static_cast<std::size_t>(64 + rowCount * 96), {});
    writeRows(out, rowCount, cell);
    return out.take();
}

QByteArray exportBytes(const QList<QStringList>& rows) {
    static const QString kNone;
    return exportBytes(rows.size(), [&](qsizetype r, int c) -> const QString& {
        const QStringList& row = rows.at(r);
        return c < row.size() ? row.at(c) : kNone;
    });
}

storage::IoResult writeExport(const QString& path, qsizetype rowCount, const ExportCell& cell) {
    storage::SafeWriter writer(path);
    if (!writer.open()) {
        return storage::IoResult::failure(storage::writeFailedText(path));
    }
    Output out(kStreamBuffer, [&](const char* data, qsizetype size) { return writer.write(data, size); });
    writeRows(out, rowCount, cell);
    if (!out.finish()) {
        writer.cancel();
        return storage::IoResult::failure(storage::writeFailedText(path));
    }
    return writer.commit();
}

} // namespace chronik::events
