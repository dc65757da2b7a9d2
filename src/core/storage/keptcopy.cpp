#include "core/storage/keptcopy.h"

#include "core/storage/safewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace chronik::storage {
namespace {

// The fixed width of this text is what restPattern() and damagedPattern() look for; a changed
// format needs both patterns changed, or kept copies are no longer recognised.
QString stamp(const QDateTime& at) {
    return at.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
}

// Whether anything at all stands at path (a dangling link too).
bool taken(const QString& path) {
    // exists() follows a link and is false for a dangling one, so the link itself is asked for as
    // well.
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

// base when free, else the first free one of base-2, base-3, ...
QString firstFree(const QString& base) {
    if (!taken(base)) {
        return base;
    }
    for (int k = 2;; ++k) {
        const QString name = base + QStringLiteral("-%1").arg(k);
        if (!taken(name)) {
            return name;
        }
    }
}

// Whether the plain file at path holds exactly bytes.
bool holds(const QString& path, const QByteArray& bytes) {
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    QFile f(path);
    // Comparing the sizes first avoids reading a file that cannot be equal.
    if (!f.open(QIODevice::ReadOnly) || f.size() != bytes.size()) {
        return false;
    }
    return f.readAll() == bytes;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The names restFileName() and damagedCopyName() give, with the name of the file they keep.
const QRegularExpression& restPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)\\.rest-\\d{4}-\\d\\d-\\d\\d-\\d{6}(-\\d+)?$"));
    return pattern;
}
const QRegularExpression& damagedPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)\\.beschädigt(-\\d{4}-\\d\\d-\\d\\d-\\d{6}(-\\d+)?)?$"));
    return pattern;
}

// A rest file of path (named as restFileName() names them; not the temporary file of a rest file's
// interrupted write) that holds bytes already; empty when there is none.
QString existingRest(const QString& path, const QByteArray& bytes) {
    const QFileInfo fi(path);
    const QFileInfoList entries =
        QDir(fi.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& e : entries) {
        const QRegularExpressionMatch m = restPattern().match(e.fileName());
        if (e.size() == bytes.size() && m.hasMatch() && m.captured(1) == fi.fileName() &&
            holds(e.filePath(), bytes)) {
            return fi.path() + QLatin1Char('/') + e.fileName();
        }
    }
    return QString();
}

} // namespace

QString keptCopyOf(const QString& name) {
    for (const QRegularExpression* pattern : {&restPattern(), &damagedPattern()}) {
        if (const QRegularExpressionMatch m = pattern->match(name); m.hasMatch()) {
            return m.captured(1);
        }
    }
    return QString();
}

QString restFileName(const QString& path, const QDateTime& at) {
    return firstFree(path + QStringLiteral(".rest-") + stamp(at));
}

IoResult keepTail(const QString& path, const QByteArray& tail, const QDateTime& at) {
    // A file reached through a link is not replaced, so nothing is set aside for it either.
    if (QFileInfo(path).isSymLink()) {
        return IoResult::failure(linkRefusedText(path));
    }
    QString rest = existingRest(path, tail);
    if (rest.isEmpty() && !writeWholeFile(rest = restFileName(path, at), tail)) {
        return IoResult::failure(
            QStringLiteral(
                "Der unvollständige Datensatz am Ende der Datei \u201E%1\u201C konnte nicht in der "
                "Datei \u201E%2\u201C gesichert werden.")
                .arg(native(path), native(rest)));
    }
    IoResult r = IoResult::success();
    r.setKept(rest, QStringLiteral(
                        "Am Ende der Datei \u201E%1\u201C stand ein unvollständiger Datensatz (%2 Byte).\n"
                        "Er wurde vor dem Schreiben in der Datei \u201E%3\u201C gesichert.")
                        .arg(native(path))
                        .arg(tail.size())
                        .arg(native(rest)));
    return r;
}

QString damagedCopyName(const QString& path, const QByteArray& bytes, const QDateTime& at) {
    const QString plain = path + QStringLiteral(".beschädigt");
    // The plain name is returned in two cases, free or already holding these bytes; keepDamaged()
    // tells them apart by calling holds() again.
    if (!taken(plain) || holds(plain, bytes)) {
        return plain;
    }
    return firstFree(plain + QLatin1Char('-') + stamp(at));
}

IoResult keepDamaged(const QString& path, const QByteArray& bytes, const QDateTime& at) {
    if (QFileInfo(path).isSymLink()) {
        return IoResult::failure(linkRefusedText(path));
    }
    const QString copy = damagedCopyName(path, bytes, at);
    if (!holds(copy, bytes) && !writeWholeFile(copy, bytes)) {
        return IoResult::failure(
            QStringLiteral("Die Datei \u201E%1\u201C ist beschädigt. Sie konnte nicht als "
                           "\u201E%2\u201C aufbewahrt werden und bleibt unverändert.")
                .arg(native(path), native(copy)));
    }
    IoResult r = IoResult::success();
    r.setKept(copy, QStringLiteral(
                        "Die Datei \u201E%1\u201C war beschädigt und wurde mit gültigen Einstellungen neu "
                        "geschrieben.\nDie beschädigte Datei wurde als \u201E%2\u201C aufbewahrt.")
                        .arg(native(path), native(copy)));
    return r;
}

} // namespace chronik::storage
