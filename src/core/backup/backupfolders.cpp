/*
 * Builds the names of backup folders, judges whether a target can be used and finds where restored
 * files belong. Backup names are made of a target and a date stamp; isBackupFolderName recognises
 * that stamp at the end of a name, and restoreTarget relies on it while climbing from a chosen
 * folder to its backup folder. So the stamp's form in dateStamp and the check must change
 * together. Only canonicalOf, and through it liesInside, asks the disk which folders exist.
 */
#include "core/backup/backupfolders.h"

#include "core/text/cp1252.h"
#include "core/text/datetext.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace chronik::backup {
namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// path without trailing separators, but a root ("/", "C:\") stays whole.
QString withoutTrailingSeparators(QString path) {
    // A path of three characters with a colon, such as "C:\", stays whole because "C:" alone means
    // the current folder of that drive; the size check keeps "/" from becoming empty.
    while (path.size() > 1 && isSeparator(path.back()) &&
           !(path.size() == 3 && path[1] == QLatin1Char(':'))) {
        path.chop(1);
    }
    return path;
}

QString withTrailingSeparator(const QString& path) {
    // An empty path stays empty, since a slash added to it would name the root.
    return path.isEmpty() || isSeparator(path.back()) ? path : path + QLatin1Char('/');
}

// The canonical form of a path that need not exist: its nearest existing folder made canonical, the
// rest appended as written.
QString canonicalOf(const QString& path) {
    QString rest;
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    // Climbs until something exists: for /data/new/sub with only /data present, existing ends as
    // /data and rest as new/sub.
    while (!QFileInfo::exists(existing)) {
        const QFileInfo fi(existing);
        const QString parent = fi.path();
        // A root is its own parent, so a drive that is not there ends the loop here instead of
        // repeating it forever.
        if (parent == existing) {
            break;
        }
        rest = rest.isEmpty() ? fi.fileName() : fi.fileName() + QLatin1Char('/') + rest;
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    // canonicalFilePath gives an empty string for a path that does not exist; the cleaned absolute
    // path then stands in.
    const QString base = canonical.isEmpty() ? existing : canonical;
    return rest.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + rest);
}

bool isDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

QString defaultTarget(const QString& home) {
#ifdef Q_OS_WIN
    Q_UNUSED(home);
    return QStringLiteral("C:\\Ereignis_Backup");
#else
    return QDir(home).absoluteFilePath(QStringLiteral("Ereignis_Backup"));
#endif
}

QString targetOrDefault(const QString& sicherungsordner, const QString& home) {
    return sicherungsordner.isEmpty() ? defaultTarget(home) : sicherungsordner;
}

QString dateStamp(const QDate& date) {
    return text::formatDate(date).replace(QLatin1Char('.'), QLatin1Char('_'));
}

QString backupFolderName(const QString& target, const QDate& today) {
    return withoutTrailingSeparators(target) + QLatin1Char('_') + dateStamp(today);
}

QString datedFolder(const QString& target, const QDate& today) {
    return withTrailingSeparator(target) + dateStamp(today) + QLatin1Char('/');
}

QString targetRefusal(const QString& target) {
    // Windows-1252 stores each character in one byte, so for a target that also passes the check
    // below, size() is the stored length: 80 characters pass, 81 are refused.
    if (target.size() > kTargetCapacity) {
        return QStringLiteral("Der Name des Zielverzeichnisses ist zu lang: Es sind höchstens %1 Zeichen "
                              "möglich, er hat %2.")
            .arg(kTargetCapacity)
            .arg(target.size());
    }
    const auto bad =
        std::find_if(target.begin(), target.end(), [](QChar c) { return !text::cp1252Holds(c); });
    if (bad != target.end()) {
        return QStringLiteral("Der Name des Zielverzeichnisses enthält das Zeichen \u201E%1\u201C, das nicht "
                              "gespeichert werden kann. Bitte wählen Sie ein anderes Zielverzeichnis.")
            .arg(*bad);
    }
    return QString();
}

QString relativeTargetRefusal(const QString& target, const QString& offered) {
    if (QDir::isAbsolutePath(QDir::fromNativeSeparators(target))) {
        return QString();
    }
    return QStringLiteral("Das Zielverzeichnis \u201E%1\u201C ist kein vollständiger Pfad. Bitte wählen Sie "
                          "einen Ordner wie \u201E%2\u201C.")
        .arg(target, QDir::toNativeSeparators(offered));
}

bool liesInside(const QString& folder, const QString& dataFolder) {
    const QString f = canonicalOf(folder);
    const QString d = canonicalOf(dataFolder);
    // The added separator keeps neighbours apart: /data2/x does not start with /data/, while
    // /data/x does.
    return f == d || f.startsWith(withTrailingSeparator(d));
}

bool isBackupFolderName(const QString& name) {
    // dd_mm_yyyy is ten characters: two digits, "_", two digits, "_", four digits.
    if (name.size() < 10) {
        return false;
    }
    const QStringView tail = QStringView(name).right(10);
    const bool stamp = isDigits(tail.mid(0, 2)) && tail[2] == QLatin1Char('_') && isDigits(tail.mid(3, 2)) &&
                       tail[5] == QLatin1Char('_') && isDigits(tail.mid(6, 4));
    // Anything before the stamp must end in an underscore: "Backup_05_03_2024" is accepted,
    // "x05_03_2024" is not.
    return stamp && (name.size() == 10 || name[name.size() - 11] == QLatin1Char('_'));
}

QString restoreTarget(const QString& dataFolder, const QString& chosen) {
    const QString data = withoutTrailingSeparators(QDir::fromNativeSeparators(dataFolder));
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    // Climbs from the chosen folder, so the nearest backup folder wins. With data folder /d and
    // /b_05_03_2024/Bilder/x chosen, it stops at b_05_03_2024, below is Bilder/x and the result is
    // /d/Bilder/x/.
    for (QString dir = folder;;) {
        const QFileInfo fi(dir);
        if (isBackupFolderName(fi.fileName())) {
            const QString below = dir == folder ? QString() : folder.mid(dir.size() + 1);
            return withTrailingSeparator(below.isEmpty() ? data : data + QLatin1Char('/') + below);
        }
        const QString parent = fi.path();
        if (parent == dir || fi.fileName().isEmpty()) {
            break;
        }
        dir = parent;
    }
    // A chosen root has no last name, so the files then go to the data folder itself.
    const QString last = QFileInfo(folder).fileName();
    return withTrailingSeparator(last.isEmpty() ? data : data + QLatin1Char('/') + last);
}

bool isProgramFile(const QString& name) {
    for (const char* program : {"Ereignis", "Weckling", "Update"}) {
        const QString base = QLatin1String(program);
        if (name.compare(base, Qt::CaseInsensitive) == 0 ||
            name.compare(base + QStringLiteral(".exe"), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QStringList withoutProgramFiles(const QStringList& names) {
    QStringList out;
    std::copy_if(names.begin(), names.end(), std::back_inserter(out),
                 [](const QString& n) { return !isProgramFile(n); });
    return out;
}

QString floppyDrive(const QString& target, bool windows) {
    if (windows && target.size() >= 2 && target[0].toUpper() == QLatin1Char('A') &&
        target[1] == QLatin1Char(':')) {
        return QStringLiteral("A");
    }
    return QString();
}

} // namespace chronik::backup
