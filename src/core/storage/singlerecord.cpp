#include "core/storage/singlerecord.h"

#include "core/storage/keptcopy.h"
#include "core/storage/safewriter.h"
#include "core/text/cp1252.h"
#include "core/text/fields.h"

#include <QFile>
#include <QFileInfo>

namespace chronik::storage {

QByteArray fittedRecord(const QByteArray& bytes, int size) {
    // left() returns everything when size exceeds the length, so one path serves both cases: for
    // size 160, 200 bytes are cut to 160 and 100 bytes gain 60 zeros.
    QByteArray out = bytes.left(size);
    if (out.size() < size) {
        out.append(QByteArray(size - out.size(), '\0'));
    }
    return out;
}

SingleRecordRead readSingleRecord(const QString& path, int size) {
    SingleRecordRead out;
    const QFileInfo info(path);
    if (!info.exists()) {
        // A link whose target is gone is an entry that cannot be opened, not a missing file.
        out.state = info.isSymLink() ? SingleRecordRead::State::Unreadable : SingleRecordRead::State::Missing;
        return out;
    }
    if (!info.isFile()) {
        out.state = SingleRecordRead::State::Unreadable;
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.state = SingleRecordRead::State::Unreadable;
        return out;
    }
    out.bytes = f.read(size);
    // Checked before the length: a read error also yields too few bytes, and reporting it as Short
    // would make datenbild_lesen replace the file with defaults.
    if (f.error() != QFileDevice::NoError) {
        out.bytes.clear();
        out.state = SingleRecordRead::State::Unreadable;
        return out;
    }
    out.state = out.bytes.size() == size ? SingleRecordRead::State::Ok : SingleRecordRead::State::Short;
    return out;
}

IoResult writeSingleRecord(const QString& path, const QByteArray& record) {
    const QFileInfo info(path);
    QFile f(path);
    if (info.isSymLink() || !info.isFile() || !f.open(QIODevice::ReadOnly)) {
        return writeWholeFile(path, record);
    }
    const QByteArray held = f.readAll();
    f.close();
    if (held.size() == record.size()) {
        return writeWholeFile(path, record);
    }
    // A copy left by an earlier write that failed after it was made holds these bytes and is used
    // again; after a failed write the copy stays for the same reason.
    const IoResult kept =
        held.size() > record.size() ? keepTail(path, held.mid(record.size())) : keepDamaged(path, held);
    if (!kept) {
        return kept;
    }
    IoResult r = writeWholeFile(path, record);
    if (r) {
        r.setKept(kept.keptFile(), kept.notice());
    }
    return r;
}

QString readFirstLine(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return QString();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return QString();
    }
    // A style name is short; a first line longer than this is not one.
    QByteArray line = f.readLine(4096);
    for (qsizetype i = 0; i < line.size(); ++i) {
        // readLine keeps the line end. Cutting at the first CR or LF removes both bytes of a CR
        // LF: "abc\r\n" is cut at index 3.
        if (line[i] == '\r' || line[i] == '\n') {
            line.truncate(i);
            break;
        }
    }
    return text::fromCp1252(line);
}

IoResult writeTextFile(const QString& path, const QString& content) {
    return writeWholeFile(path, text::toCp1252(content));
}

} // namespace chronik::storage
