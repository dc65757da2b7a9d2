/*
 * Offers the statement formats and reads a file with a chosen one or with the first that fits.
 * Reading with a chosen format sends CAMT to its own reader and the rest to AqBanking, with the
 * related profiles as fallback and undated bookings settled afterwards. Detection runs that same
 * step for one format after another and stops at the first statement that has transactions or was
 * aborted. The remaining functions word the messages for files that gave nothing or only a part.
 */
#include "import/formats.h"

#include "import/camtreader.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace chronik::import {

namespace {

Format aqFormat(const AqProfile& p, const QString& name) {
    Format f;
    f.name = name;
    f.title = p.title;
    f.kind = Format::AqBanking;
    f.profile = p;
    return f;
}

Format camtFormat() {
    Format f;
    f.name = QStringLiteral("camt");
    f.title = QStringLiteral("CAMT.052/053 (XML)");
    f.kind = Format::Camt;
    return f;
}

// AqBanking's CSV importer makes a transaction of every line, a title line its profile does not skip
// included: one with neither a date nor an amount is no booking and is left out. A booking without a
// date cannot become an event; the read stops there as the CAMT reader's does, keeping those before.
void settleUndated(Statement& st) {
    QList<Transaction> kept;
    for (const Transaction& t : std::as_const(st.transactions)) {
        if (t.date().isValid()) {
            kept.append(t);
        } else if (t.cents != 0) {
            // Counts the bookings kept so far, not the lines: after a title line and three
            // bookings the message names number 4.
            st.error = QStringLiteral("Buchung %1 hat kein Datum.").arg(kept.size() + 1);
            break;
        }
    }
    st.transactions = kept;
}

// Profiles of other importers, such as "csv", have no relatives, so the fallback search ends after
// the first read.
QList<AqProfile> familyOf(const AqProfile& p) {
    if (p.importer == QStringLiteral("swift")) {
        return swiftProfiles();
    }
    if (p.importer == QStringLiteral("ofx")) {
        return ofxProfiles();
    }
    return {};
}

} // namespace

QList<Format> statementFormats() {
    QList<Format> out{camtFormat()};
    for (const AqProfile& p : swiftProfiles()) {
        out.append(aqFormat(p, p.profile));
    }
    for (const AqProfile& p : ofxProfiles()) {
        // "default" becomes "ofx" and "iso8859" becomes "ofx-iso8859".
        out.append(aqFormat(p, p.profile == QStringLiteral("default") ? QStringLiteral("ofx")
                                                                      : QStringLiteral("ofx-") + p.profile));
    }
    // Starts the helper process and blocks until it answers or its time limit passes. Without an
    // answer the list simply has no CSV formats.
    for (const AqProfile& p : csvProfiles()) {
        out.append(aqFormat(p, QStringLiteral("csv-") + p.profile));
    }
    return out;
}

QList<Format> detectedFormats() {
    // first() needs a list that is not empty, which holds for these two fixed ones.
    return {camtFormat(), aqFormat(swiftProfiles().first(), swiftProfiles().first().profile),
            aqFormat(ofxProfiles().first(), QStringLiteral("ofx"))};
}

Statement readStatement(const QString& file, const Format& format, const AqHelper& helper) {
    if (format.kind == Format::Camt) {
        return readCamtFile(file);
    }
    Statement st = readWithFallback(file, format.profile, familyOf(format.profile), helper);
    // Can leave the statement without transactions; readDetected then goes on to the next format.
    settleUndated(st);
    return st;
}

Statement readDetected(const QString& file, const AqHelper& helper) {
    QStringList reasons;
    for (const Format& f : detectedFormats()) {
        Statement st = readStatement(file, f, helper);
        // A statement read in part is taken as well, its error included. An abort ends the search,
        // so that a file that hangs the helper does not use up the time limit again.
        if (!st.transactions.isEmpty() || st.aborted) {
            return st;
        }
        const QString kind = f.kind == Format::Camt                          ? QStringLiteral("CAMT")
                             : f.profile.importer == QStringLiteral("swift") ? QStringLiteral("MT940")
                                                                             : QStringLiteral("OFX");
        // A format that read the file without error but found nothing is listed too, for example
        // "OFX: keine Buchung".
        reasons.append(kind + QStringLiteral(": ") + (st.ok() ? QStringLiteral("keine Buchung") : st.error));
    }
    Statement none;
    none.error =
        QStringLiteral("Kein Format las eine Buchung daraus (%1).").arg(reasons.join(QStringLiteral("; ")));
    return none;
}

QString unreadableText(const QString& file, const QString& reason) {
    QString text = QStringLiteral("Die Datei „%1“ konnte nicht als Kontoauszug gelesen werden.")
                       .arg(QDir::toNativeSeparators(file));
    if (!reason.isEmpty()) {
        text += QStringLiteral("\n") + reason;
    }
    return text;
}

QString failureText(const QString& file, const Statement& statement) {
    // The error of an aborted read is already a whole message, so it is not wrapped in another.
    return statement.aborted ? statement.error : unreadableText(file, statement.error);
}

QString partlyReadText() {
    return QStringLiteral("Die Datei wurde nur teilweise gelesen.");
}

} // namespace chronik::import
