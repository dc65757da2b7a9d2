#pragma once
// The outcome of a storage operation: failures are values with a German reason, never silence.
#include <QString>
#include <utility>

namespace chronik::storage {

class IoResult {
public:
    static IoResult success() { return IoResult(true, QString()); }
    static IoResult failure(QString reason) { return IoResult(false, std::move(reason)); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // A sentence for the user, for example "Die Datei „/x/Haus.was“ konnte nicht geschrieben werden."
    const QString& reason() const { return reason_; }

    // A damaged part of the file that the operation set aside before it wrote (keptcopy.h): the
    // copy's path and the sentence the user is told once. Both empty when nothing was set aside.
    const QString& keptFile() const { return keptFile_; }
    const QString& notice() const { return notice_; }
    void setKept(QString file, QString notice) {
        keptFile_ = std::move(file);
        notice_ = std::move(notice);
    }

private:
    IoResult(bool ok, QString reason) : ok_(ok), reason_(std::move(reason)) {}
    bool ok_;
    QString reason_;
    QString keptFile_;
    QString notice_;
};

} // namespace chronik::storage
