#pragma once
// MT940, MT942, OFX and the banks' CSV layouts through AqBanking's importers. Nothing but the
// import: no bank accounts, no PINs, no online banking. Every read runs in an AqBanking of its own
// with a temporary folder as its configuration folder and a silent GWEN_GUI whose log hook keeps the
// library's messages (for the error text) and off standard error.
#include "import/transaction.h"

#include <QList>
#include <QString>

namespace chronik::import {

struct AqProfile {
    QString importer; // "swift", "ofx", "csv"
    QString profile;  // AqBanking's profile name
    QString title;    // what the window shows
};

// The MT940 and MT942 profiles (SWIFT-MT940, fints940, AMRO-MT940, SWIFT-MT942, fints942, AMRO-MT942).
QList<AqProfile> swiftProfiles();
// OFX: default and iso8859.
QList<AqProfile> ofxProfiles();
// The installed bank CSV profiles but the ones for transfers, debit notes and prices, under their
// short descriptions, in the order of those.
QList<AqProfile> csvProfiles();

// Reads file with one profile.
Statement readWithAqBanking(const QString& file, const AqProfile& profile);
// Reads file with first, and when that yields no transaction with the other profiles of the same
// list in their order; readBy names the profile that read it.
Statement readWithFallback(const QString& file, const AqProfile& first, const QList<AqProfile>& others);

} // namespace chronik::import
