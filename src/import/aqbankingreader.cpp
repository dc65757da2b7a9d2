/*
 * Starts the helper program for a single request, waits for it within a time limit and turns the
 * answer on its standard output into profiles or a statement. Listing the CSV profiles and reading
 * a file both go through run, which sorts the ways a process can end into one outcome; the answer
 * counts just when that outcome is Answered. The fallback search repeats the single read with
 * further profiles until one yields transactions or a read is aborted. No state is kept between
 * calls: a request gets its own process and its own temporary folder.
 */
#include "import/aqbankingreader.h"

#include "import/aqbankingprotocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

namespace chronik::import {

namespace {

// The outcome starts as Broke, so the early returns in run for a crash, a non-zero exit code or an
// undecodable answer need not set it.
struct Run {
    enum Outcome { Answered, NotStarted, TimedOut, Stopped, Broke } outcome = Broke;
    aqprotocol::Answer answer;
};

// Starts the process with args after its folder, waits for it within the time limit (killing it
// when the limit passes) and reads its answer of the given kind.
Run run(const AqHelper& helper, const QString& folder, const QStringList& args, aqprotocol::Kind kind) {
    Run r;
    QProcess p;
    p.setProgram(helper.program);
    p.setArguments(QStringList{QStringLiteral("--ordner"), folder} + args);
    p.setStandardInputFile(QProcess::nullDevice());
    // The library's own output and log: the answer carries the reason, so they are not kept.
    p.setStandardErrorFile(QProcess::nullDevice());
    // One deadline covers starting and running together: if the start takes 2 of 60 seconds, 58
    // remain for the wait below. The cast to qint64 comes before the multiplication, so that a
    // large limit cannot overflow int.
    const QDeadlineTimer deadline(qint64(helper.timeLimitSeconds) * 1000);
    p.start();
    // QProcess takes -1 as "wait without limit", so the argument is held at 1 ms or more, even
    // once the deadline has passed.
    if (!p.waitForStarted(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
        // A process still starting when the time ran out counts as timed out, not as impossible to
        // start.
        r.outcome = p.error() == QProcess::FailedToStart ? Run::NotStarted : Run::TimedOut;
        p.kill();
        p.waitForFinished();
        return r;
    }
    const int msecs = int(qMax<qint64>(deadline.remainingTime(), 1));
    AqWaitEnd end = AqWaitEnd::Finished;
    // A wait given by the caller replaces the blocking one and gets just the time that is left.
    if (helper.wait) {
        end = helper.wait(p, msecs);
    } else if (!p.waitForFinished(msecs) && p.state() != QProcess::NotRunning) {
        end = AqWaitEnd::TimedOut;
    }
    // The state is asked once more, because the process may have finished just as the wait gave up
    // or was stopped. Its answer is then read as usual.
    if (end != AqWaitEnd::Finished && p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        r.outcome = end == AqWaitEnd::Stopped ? Run::Stopped : Run::TimedOut;
        return r;
    }
    // The exit code must be 0 even when the answer reports a read error; with another code the
    // answer is not looked at and its reason is lost.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return r;
    }
    std::optional<aqprotocol::Answer> answer = aqprotocol::decode(p.readAllStandardOutput());
    if (!answer || answer->kind != kind) {
        return r;
    }
    r.outcome = Run::Answered;
    r.answer = std::move(*answer);
    return r;
}

// Expects an outcome other than Answered; Broke has no branch and gets the last text.
QString abortText(const QString& file, Run::Outcome outcome, const AqHelper& helper) {
    const QString name = QDir::toNativeSeparators(file);
    if (outcome == Run::Stopped) {
        return QStringLiteral("Das Einlesen wurde abgebrochen.");
    }
    if (outcome == Run::TimedOut) {
        return helper.timeLimitSeconds == 1
                   ? QStringLiteral("Das Einlesen von „%1“ wurde nach 1 Sekunde abgebrochen.").arg(name)
                   : QStringLiteral("Das Einlesen von „%1“ wurde nach %2 Sekunden abgebrochen.")
                         .arg(name)
                         .arg(helper.timeLimitSeconds);
    }
    if (outcome == Run::NotStarted) {
        return QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden: das Programm „%2“ ließ sich "
                              "nicht starten.")
            .arg(name, QDir::toNativeSeparators(helper.program));
    }
    return QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden: das Einlesen ist abgebrochen.")
        .arg(name);
}

QList<AqProfile> listOf(const QString& importer,
                        std::initializer_list<std::pair<const char*, const char*>> p) {
    QList<AqProfile> out;
    for (const auto& [name, title] : p) {
        out.append({importer, QString::fromUtf8(name), QString::fromUtf8(title)});
    }
    return out;
}

} // namespace

// Needs the QCoreApplication object to exist, since the folder is asked of it.
AqHelper AqHelper::besideProgram() {
    AqHelper h;
#ifdef Q_OS_WIN
    h.program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("auszugleser.exe"));
#else
    h.program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("auszugleser"));
#endif
    return h;
}

// The order matters: readStatement hands this list to the fallback search, which tries the
// profiles from first to last, and detectedFormats takes the first one.
QList<AqProfile> swiftProfiles() {
    return listOf(QStringLiteral("swift"), {{"SWIFT-MT940", "MT940 (SWIFT-MT940)"},
                                            {"fints940", "MT940 (fints940)"},
                                            {"AMRO-MT940", "MT940 (AMRO-MT940)"},
                                            {"SWIFT-MT942", "MT942 (SWIFT-MT942)"},
                                            {"fints942", "MT942 (fints942)"},
                                            {"AMRO-MT942", "MT942 (AMRO-MT942)"}});
}

QList<AqProfile> ofxProfiles() {
    return listOf(QStringLiteral("ofx"), {{"default", "OFX"}, {"iso8859", "OFX (ISO 8859)"}});
}

QList<AqProfile> csvProfiles(const AqHelper& helper) {
    // The folder is removed when dir goes out of scope, which is after run has returned.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        return {};
    }
    const Run r = run(helper, dir.path(), {QStringLiteral("--profile"), QStringLiteral("csv")},
                      aqprotocol::Kind::Profiles);
    return r.outcome == Run::Answered ? r.answer.profiles : QList<AqProfile>();
}

Statement readWithAqBanking(const QString& file, const AqProfile& profile, const AqHelper& helper) {
    Statement st;
    st.readBy = profile.profile;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        // This error leaves aborted false, so readWithFallback still goes on to the next profile.
        st.error = QStringLiteral("AqBanking konnte nicht gestartet werden.");
        return st;
    }
    // By the usual command line convention "--" ends the options, so a file name that begins with
    // a dash is still taken as a name.
    Run r = run(helper, dir.path(), {QStringLiteral("--"), profile.importer, profile.profile, file},
                aqprotocol::Kind::Read);
    if (r.outcome != Run::Answered) {
        st.aborted = true;
        st.error = abortText(file, r.outcome, helper);
        return st;
    }
    st.transactions = std::move(r.answer.transactions);
    // An error inside an answer is no abort: the process ended properly, and the search may try
    // another profile.
    st.error = r.answer.error;
    return st;
}

Statement readWithFallback(const QString& file, const AqProfile& first, const QList<AqProfile>& others,
                           const AqHelper& helper) {
    Statement st = readWithAqBanking(file, first, helper);
    if (!st.transactions.isEmpty() || st.aborted) {
        return st;
    }
    for (const AqProfile& p : others) {
        // The list may hold the first profile too; reading with it again would cost another
        // process for the same result.
        if (p.importer == first.importer && p.profile == first.profile) {
            continue;
        }
        Statement other = readWithAqBanking(file, p, helper);
        if (!other.transactions.isEmpty() || other.aborted) {
            return other;
        }
    }
    // Nothing yielded a transaction, so the first statement is returned: its error belongs to the
    // profile that was asked for, not to the last one tried.
    return st;
}

} // namespace chronik::import
