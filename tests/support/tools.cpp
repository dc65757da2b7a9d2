/*
 * Runs one command-line tool from start to end for a test, in a fixed order: start, feed the
 * input, close it, wait, then collect the messages, the output and the exit code.
 */
#include "support/tools.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace chronik::test {

int runTool(const QString& program, const QStringList& args, QString* err, QString* out,
            const QByteArray& input, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForStarted()) << program.toStdString();
    p.write(input);
    // The end of input must be signalled, or a tool that reads its standard input to the end would
    // sit there until the 30 seconds are over.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    if (err) {
        *err = QString::fromUtf8(p.readAllStandardError());
    }
    if (out) {
        *out = QString::fromUtf8(p.readAllStandardOutput());
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace chronik::test
