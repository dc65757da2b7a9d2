/*
 * Turns entry names into paths inside one folder, matching existing entries without regard to
 * case. Both file() overloads refuse anything but a plain name before looking at the disk, then
 * use the spelling findIgnoringCase found or, failing that, the name as given. exists and the sub
 * argument of filesWithSuffix take the same way.
 */
#include "core/storage/datafolder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace chronik::storage {

DataFolder::DataFolder(QString path) : path_(QDir::cleanPath(std::move(path))) {}

QString findIgnoringCase(const QString& dir, const QString& name) {
    // On a file system that ignores case this succeeds for another spelling too, and name comes
    // back as given, not as stored on disk.
    if (QFileInfo::exists(dir + QLatin1Char('/') + name)) {
        return name;
    }
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList found;
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0) {
            found.append(e);
        }
    }
    if (found.isEmpty()) {
        return QString();
    }
    std::sort(found.begin(), found.end()); // the same choice on every run
    return found.first();
}

bool DataFolder::isPlainName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

namespace {

// dir/name with name spelled as the existing entry of dir that equals it ignoring case.
QString entryPath(const QString& dir, const QString& name) {
    const QString found = findIgnoringCase(dir, name);
    return dir + QLatin1Char('/') + (found.isEmpty() ? name : found);
}

} // namespace

QString DataFolder::file(const QString& name) const {
    return isPlainName(name) ? entryPath(path_, name) : QString();
}

QString DataFolder::file(const QString& sub, const QString& name) const {
    return isPlainName(sub) && isPlainName(name) ? entryPath(entryPath(path_, sub), name) : QString();
}

bool DataFolder::exists(const QString& name) const {
    return QFileInfo::exists(file(name));
}

QStringList DataFolder::filesWithSuffix(const QString& suffix, const QString& sub) const {
    const QString dir = sub.isEmpty() ? path_ : file(sub);
    QStringList out;
    if (dir.isEmpty()) {
        return out; // QDir("") would be the working folder
    }
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : entries) {
        // The size test leaves out a file named by the suffix alone, such as ".was", which has
        // nothing in front of it.
        if (fi.fileName().endsWith(suffix, Qt::CaseInsensitive) && fi.fileName().size() > suffix.size()) {
            out.append(fi.fileName());
        }
    }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names differing only in case are equal to the first comparison; the exact one gives them
        // a fixed order.
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

} // namespace chronik::storage
