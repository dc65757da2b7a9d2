#pragma once
// MT940, MT942, OFX and the banks' CSV layouts through AqBanking's importers. Nothing but the
// import: no bank accounts, no PINs, no online banking. AqBanking runs in a process of its own
// (auszugleser beside the program, aqbankingprotocol.h), one per read, with a temporary folder of
// this process as its configuration folder: a file that breaks the library or makes it hang ends
// that process, and what the library prints never reaches this one's standard error. A read that
// does not end within the time limit is killed.
#include "import/transaction.h"

#include <QList>
#include <QString>

#include <functional>

class QProcess;

namespace chronik::import {

struct AqProfile {
    QString importer; // "swift", "ofx", "csv"
    QString profile;  // AqBanking's profile name
    QString title;    // what the window shows
};

// How waiting for a started process ended.
enum class AqWaitEnd { Finished, TimedOut, Stopped };

// The AqBanking process to start and how long one read may take.
struct AqHelper {
    QString program;
    int timeLimitSeconds = 60;
    // Waits up to msecs for the started process to finish. Empty: blocks the calling thread. A window
    // gives its own, which keeps its event loop answering and may stop the read (the process is then
    // killed and the statement aborted with "Das Einlesen wurde abgebrochen.").
    std::function<AqWaitEnd(QProcess& process, int msecs)> wait = {};
    // auszugleser beside the running program, with the time limit of 60 seconds.
    static AqHelper besideProgram();
};

// The MT940 and MT942 profiles (SWIFT-MT940, fints940, AMRO-MT940, SWIFT-MT942, fints942, AMRO-MT942).
QList<AqProfile> swiftProfiles();
// OFX: default and iso8859.
QList<AqProfile> ofxProfiles();
// The installed bank CSV profiles but the ones for transfers, debit notes and prices, under their
// short descriptions, in the order of those; empty when the process gives no answer.
QList<AqProfile> csvProfiles(const AqHelper& helper = AqHelper::besideProgram());

// Reads file with one profile. When the process breaks off (a crash, the time limit, no answer),
// the statement is aborted and its error the whole message, naming the file.
Statement readWithAqBanking(const QString& file, const AqProfile& profile,
                            const AqHelper& helper = AqHelper::besideProgram());
// Reads file with first, and when that yields no transaction with the other profiles of the same
// list in their order; readBy names the profile that read it. An aborted read ends the search.
Statement readWithFallback(const QString& file, const AqProfile& first, const QList<AqProfile>& others,
                           const AqHelper& helper = AqHelper::besideProgram());

} // namespace chronik::import
