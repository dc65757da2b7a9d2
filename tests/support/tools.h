#pragma once
// Running the command-line tools in the tests (each copied beside the data folder it works on).
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace chronik::test {

// Runs program with args, input on its standard input (closed then) and the environment env; its exit
// code (-1 when it did not end normally within 30 seconds), its messages in *err and its output in
// *out.
int runTool(const QString& program, const QStringList& args, QString* err = nullptr, QString* out = nullptr,
            const QByteArray& input = QByteArray(),
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

} // namespace chronik::test
