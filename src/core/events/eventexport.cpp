#include "core/events/eventexport.h"

#include "core/events/eventlist.h"
#include "core/storage/safewriter.h"
#include "core/text/cp1252.h"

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

QByteArray exportBytes(qsizetype rowCount, const std::function<QString(qsizetype, int)>& cell) {
    QByteArray out;
    out.reserve(64 + rowCount * 112);
    out.append(text::toCp1252(exportHeader()));
    out.append("\r\n");
    QString line;
    for (qsizetype r = 0; r < rowCount; ++r) {
        line.clear();
        for (int c = kColEreignis; c <= kColVorlauf; ++c) {
            line.append(cell(r, c).trimmed());
            line.append(QChar('#'));
        }
        out.append(text::toCp1252(line));
        out.append("\r\n");
    }
    return out;
}

QByteArray exportBytes(const QList<QStringList>& rows) {
    return exportBytes(rows.size(), [&](qsizetype r, int c) {
        const QStringList& row = rows.at(r);
        return c < row.size() ? row.at(c) : QString();
    });
}

storage::IoResult writeExport(const QString& path, const QByteArray& bytes) {
    return storage::writeWholeFile(path, bytes);
}

} // namespace chronik::events
