#include "core/events/eventexport.h"

#include "core/events/eventlist.h"
#include "core/storage/safewriter.h"
#include "core/text/cp1252.h"

#include <algorithm>
#include <cstring>

namespace chronik::events {

QString csvFileName(const QString& chosen) {
    if (chosen.contains(QStringLiteral(".csv"), Qt::CaseSensitive)) {
        return chosen;
    }
    return chosen + QStringLiteral(".csv");
}

QString exportHeader() {
    return eventExportLayout().titles.join(QLatin1Char('#')) + QLatin1Char('#');
}

const ExportLayout& eventExportLayout() {
    static const ExportLayout layout{{QStringLiteral("Ereignis"), QStringLiteral("Rubrik"),
                                      QStringLiteral("Wann"), QStringLiteral("Wo"), QStringLiteral("Betrag"),
                                      QStringLiteral("Termin"), QStringLiteral("Vorlauf")},
                                     kColEreignis,
                                     kColVorlauf};
    return layout;
}

namespace {

// The export text being written: a buffer filled through a position. With a sink the buffer keeps
// its size and is handed to the sink whenever the next text would not fit; without one it grows by
// doubling and holds the whole text.
class Output {
public:
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    Output(std::size_t size, Sink sink)
        : buf_(static_cast<qsizetype>(size), Qt::Uninitialized), sink_(std::move(sink)) {}

    // Appends text without its outer blanks (QString::trimmed's rule), in Windows-1252.
    void appendTrimmed(QStringView text) {
        const QStringView t = text.trimmed();
        const std::size_t n = static_cast<std::size_t>(t.size());
        room(n);
        char* dst = buf_.data() + pos_;
        for (const QChar c : t) {
            *dst++ = text::charToCp1252(c);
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
    bool failed() const { return failed_; }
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

// Writes the title line and the rows into out; stops early once the sink failed.
void writeRows(Output& out, const ExportLayout& layout, qsizetype rowCount, const ExportCell& cell) {
    for (const QString& title : layout.titles) {
        out.appendTrimmed(title);
        out.append("#", 1);
    }
    out.append("\r\n", 2);
    for (qsizetype r = 0; r < rowCount && !out.failed(); ++r) {
        for (int c = layout.firstColumn; c <= layout.lastColumn; ++c) {
            out.appendTrimmed(cell(r, c));
            out.append("#", 1);
        }
        out.append("\r\n", 2);
    }
}

// The streaming buffer: small enough to stay in the cache, large enough that the writes are few.
constexpr std::size_t kStreamBuffer = 64 * 1024;

} // namespace

QByteArray exportBytes(const ExportLayout& layout, qsizetype rowCount, const ExportCell& cell) {
    Output out(static_cast<std::size_t>(64 + rowCount * 96), {});
    writeRows(out, layout, rowCount, cell);
    return out.take();
}

QByteArray exportBytes(qsizetype rowCount, const ExportCell& cell) {
    return exportBytes(eventExportLayout(), rowCount, cell);
}

QByteArray exportBytes(const QList<QStringList>& rows) {
    const QString none; // the cell of a short row
    return exportBytes(rows.size(), [&](qsizetype r, int c) -> const QString& {
        const QStringList& row = rows.at(r);
        return c < row.size() ? row.at(c) : none;
    });
}

storage::IoResult writeExport(const QString& path, const ExportLayout& layout, qsizetype rowCount,
                              const ExportCell& cell) {
    storage::SafeWriter writer(path, QString(), storage::Links::Follow); // a file the user picked
    if (!writer.open()) {
        return storage::IoResult::failure(writer.failure());
    }
    Output out(kStreamBuffer, [&](const char* data, qsizetype size) { return writer.write(data, size); });
    writeRows(out, layout, rowCount, cell);
    if (!out.finish()) {
        writer.cancel();
        return storage::IoResult::failure(storage::writeFailedText(path));
    }
    return writer.commit();
}

storage::IoResult writeExport(const QString& path, qsizetype rowCount, const ExportCell& cell) {
    return writeExport(path, eventExportLayout(), rowCount, cell);
}

} // namespace chronik::events
