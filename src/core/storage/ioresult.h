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

private:
    IoResult(bool ok, QString reason) : ok_(ok), reason_(std::move(reason)) {}
    bool ok_;
    QString reason_;
};

} // namespace chronik::storage
