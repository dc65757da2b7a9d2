#include "core/events/eventexport.h"

#include "core/events/eventlist.h"
#include "core/storage/safewriter.h"
#include "core/text/cp1252.h"

#include <algorithm>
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
    explicit Output(std::size_t expected) : buf_(expected, '\0') {}

    // Appends text without its outer blanks, in Windows-1252.
    void appendTrimmed(const QString& text) {
        const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
        qsizetype begin = 0;
        qsizetype end = text.size();
        while (begin < end && isBlank(p[begin])) {
            ++begin;
        }
        while (end > begin && isBlank(p[end - 1])) {
            --end;
        }
        room(static_cast<std::size_t>(end - begin));
        char* dst = buf_.data() + pos_;
        for (qsizetype i = begin; i < end; ++i) {
            const char16_t c = p[i];
            *dst++ = c < 0x80 ? static_cast<char>(c) : text::charToCp1252(QChar(c));
        }
        pos_ += static_cast<std::size_t>(end - begin);
    }
    void append(const char* s, std::size_t n) {
        room(n);
        std::memcpy(buf_.data() + pos_, s, n);
        pos_ += n;
    }
    QByteArray bytes() const { return QByteArray(buf_.data(), static_cast<qsizetype>(pos_)); }

private:
    void room(std::size_t n) {
        if (pos_ + n > buf_.size()) {
            buf_.resize(std::max(buf_.size() * 2, pos_ + n));
        }
    }
    std::string buf_;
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
                __builtin_prefetch(cell(r + kAhead, c).utf16());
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
    return out.bytes();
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
