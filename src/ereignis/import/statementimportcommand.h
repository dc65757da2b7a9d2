#pragma once
// „Kontoauszug importieren …“ of the "&Datei" menu: the import window on the active book.
#include <QObject>

namespace chronik::ereignis {

class ProgramHost;

class StatementImportCommand : public QObject {
    Q_OBJECT
public:
    explicit StatementImportCommand(ProgramHost& host, QObject* parent = nullptr);
    void run();

private:
    ProgramHost& host_;
};

} // namespace chronik::ereignis
