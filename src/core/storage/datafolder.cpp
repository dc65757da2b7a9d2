#include "core/storage/datafolder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace chronik::storage {

DataFolder::DataFolder(QString path) : path_(QDir::cleanPath(std::move(path))) {}

QString findIgnoringCase(const QString& dir, const QString& name) {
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

QString DataFolder::file(const QString& name) const {
    QString current = path_;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString found = findIgnoringCase(current, part);
        current += QLatin1Char('/') + (found.isEmpty() ? part : found);
    }
    return current;
}

bool DataFolder::exists(const QString& name) const {
    return QFileInfo::exists(file(name));
}

QStringList DataFolder::filesWithSuffix(const QString& suffix, const QString& sub) const {
    const QString dir = sub.isEmpty() ? path_ : file(sub);
    QStringList out;
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : entries) {
        if (fi.fileName().endsWith(suffix, Qt::CaseInsensitive) && fi.fileName().size() > suffix.size()) {
            out.append(fi.fileName());
        }
    }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

} // namespace chronik::storage
