#pragma once
// The formats a statement file can be read in, by the names the tool takes, and reading a file in
// one of them or in the one found by trying CAMT, then MT940, then OFX.
#include "import/aqbankingreader.h"
#include "import/csvmapping.h"
#include "import/transaction.h"

#include <QList>
#include <QString>

namespace chronik::import {

struct Format {
    QString name;  // "camt", "SWIFT-MT940", ..., "ofx", "ofx-iso8859", "csv-DKB", ...
    QString title; // what the window shows
    enum Kind { Camt, AqBanking } kind = Camt;
    AqProfile profile; // for AqBanking
};

// Every format a file may be given in (CAMT, MT940/MT942, OFX, the bank CSV profiles).
QList<Format> statementFormats();
// The formats tried when none is given, in this order.
QList<Format> detectedFormats();

// Reads file in format: an AqBanking profile that reads nothing hands over to the others of its
// importer (readBy names the one that read it). A CSV file is never guessed. A transaction without a
// date and amount is left out; one with an amount but no date ends the read with its error.
Statement readStatement(const QString& file, const Format& format,
                        const AqHelper& helper = AqHelper::besideProgram());
// Tries CAMT, then MT940 (with the fallback), then OFX; takes the first that yields a transaction,
// else the reasons of all. A read that broke off ends the search.
Statement readDetected(const QString& file, const AqHelper& helper = AqHelper::besideProgram());

// The message for a file that could not be read: names the file and the reason.
QString unreadableText(const QString& file, const QString& reason);
// The message for a statement that is not ok: the aborted one's own, else unreadableText.
QString failureText(const QString& file, const Statement& statement);
// The preview's heading when a failed read still gave transactions.
QString partlyReadText();

} // namespace chronik::import
