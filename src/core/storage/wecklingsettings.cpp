/*
 * Turns the reminder settings into text lines and back. Parsing starts from the defaults and lets
 * each recognised line override one switch, while lines of other keys travel along in otherLines.
 * Formatting writes the two switches first and those lines behind them, so their order among
 * themselves stays but their place in the file may change.
 */
#include "core/storage/wecklingsettings.h"

#include "core/storage/safewriter.h"

#include <QFile>

namespace chronik::storage {

namespace {

const QString kMeldung = QStringLiteral("meldung");
const QString kHintergrund = QStringLiteral("hintergrund");

// Any other value leaves the switch as it was: the default, or what an earlier line of the same
// key set.
void readSwitch(const QString& value, bool& into) {
    if (value == QLatin1String("1")) {
        into = true;
    } else if (value == QLatin1String("0")) {
        into = false;
    }
}

} // namespace

WecklingSettings parseWecklingSettings(const QByteArray& bytes) {
    WecklingSettings s;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Without "=" eq is -1 and left() returns the whole line, so a bare "meldung" counts as
        // that key with an empty value and is not kept in otherLines.
        const QString key = line.left(eq).trimmed();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        if (key == kMeldung) {
            readSwitch(value, s.meldung);
        } else if (key == kHintergrund) {
            readSwitch(value, s.hintergrund);
        } else if (!line.trimmed().isEmpty()) {
            s.otherLines.append(line);
        }
    }
    return s;
}

QByteArray formatWecklingSettings(const WecklingSettings& s) {
    QString text = kMeldung + (s.meldung ? QStringLiteral("=1\n") : QStringLiteral("=0\n")) + kHintergrund +
                   (s.hintergrund ? QStringLiteral("=1\n") : QStringLiteral("=0\n"));
    for (const QString& line : s.otherLines) {
        text += line + QLatin1Char('\n');
    }
    return text.toUtf8();
}

WecklingSettings readWecklingSettings(const DataFolder& folder) {
    QFile f(folder.file(kWecklingSettingsFile));
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return parseWecklingSettings(f.read(64 * 1024)); // a settings file, never more than a few lines
}

IoResult writeWecklingSettings(const DataFolder& folder, const WecklingSettings& settings) {
    return writeWholeFile(folder.file(kWecklingSettingsFile), formatWecklingSettings(settings),
                          folder.path());
}

} // namespace chronik::storage
