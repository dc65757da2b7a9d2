// The importers over small statement files written by hand after the formats' public descriptions,
// and the records each transaction gives.
#include "import/camtreader.h"
#include "import/csvmapping.h"
#include "import/statementimport.h"
#include "import_support.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::import;
using chronik::test::fieldsOf;
using chronik::test::importFixture;

namespace {

// Turns a whole statement into texts that can be compared, one per transaction and in the
// statement's order. recordOf makes the record and fieldsOf joins its fields with bars, so a
// swapped, missing or extra transaction shows up as well as a wrong field. The default place
// leaves the fourth field blank; the batch test passes OwnAccount to see it filled.
QStringList recordsOf(const Statement& st, PlaceChoice place = PlaceChoice::Empty) {
    QStringList out;
    for (const Transaction& t : st.transactions) {
        out.append(fieldsOf(recordOf(t, place)));
    }
    return out;
}

// Reading a record text from the left: date, event name, a blank field, the place, expense,
// income, an unset date, a zero, and the note. A debit of 42.17 therefore gives "42.17|0.00" and
// no minus sign. The note begins with the purpose, followed by one labelled line per detail, with
// CR LF between the lines. CAMT keeps the two purpose lines apart.
const QString kStromCamt = QStringLiteral(
    "05.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar 2026\r\nKundennr. 4711\r\n"
    "Name: Stadtwerke Norvik\r\nIBAN: DE02120300000000202051\r\nBIC: BYLADEM1001\r\n"
    "Buchungstext: SEPA-LASTSCHRIFT\r\nReferenz: A1B2C3");
// A credit fills the sixth field and leaves the fifth at 0.00. A detail that is not there has no
// line in the note, not even an empty label: here BIC and Referenz are absent.
const QString kGehaltCamt = QStringLiteral(
    "07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\nName: Muster GmbH\r\n"
    "IBAN: DE89370400440532013000\r\nBuchungstext: GUTSCHRIFT");
// The same debit as it comes out of MT940. It cannot share the CAMT text: the two purpose parts
// are joined by a blank here instead of a line break, and the BIC is another one.
const QString kStromMt940 = QStringLiteral(
    "05.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar 2026 Kundennr. 4711\r\n"
    "Name: Stadtwerke Norvik\r\nIBAN: DE02120300000000202051\r\nBIC: COBADEFFXXX\r\n"
    "Buchungstext: SEPA-LASTSCHRIFT\r\nReferenz: A1B2C3");
// Differs from the CAMT credit only by the BIC line, which stands between IBAN and Buchungstext.
// The order of the labelled lines is part of what is compared.
const QString kGehaltMt940 = QStringLiteral(
    "07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\nName: Muster GmbH\r\n"
    "IBAN: DE89370400440532013000\r\nBIC: BYLADEM1001\r\nBuchungstext: GUTSCHRIFT");

// The three transactions of the bank CSV files, as the layouts with a name column give them.
const QStringList kThreeNamed = {
    QStringLiteral(
        "05.01.2026|Bäckerei Köhler|||12.80|0.00|[  .  .    ]|0|Frühstück Januar\r\nName: Bäckerei Köhler"),
    QStringLiteral(
        "06.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\nName: Stadtwerke Norvik"),
    QStringLiteral(
        "07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\nName: Muster GmbH")};

} // namespace

// Every format and profile over its file: which profile read it, and every record field.
TEST(StatementReaders, FilesGiveTheseRecords) {
    // One row is one import: a fixture, the format asked for, the profile that must report having
    // read it, and all its records. A fixture may stand in several rows, to show what different
    // choices make of the same bytes.
    struct Case {
        const char* file;
        const char* format; // empty: found by trying
        // Kept apart from format because the two can differ. "csv-DKB" reports "DKB", and a
        // generic choice can end at another profile: asked for SWIFT-MT942, the Dutch file is read
        // by AMRO-MT940, while asking for AMRO-MT942 stays with that profile.
        const char* readBy;
        // Compared as a whole list, so the number and the order of the transactions count too.
        QStringList records;
    };
    // The table serves twice: the first loop below imports each row, and the second looks up the
    // offered CSV formats in it by their exact name. A new bank CSV profile needs a row that
    // spells its format name in full; a row with an empty format does not count as trying it.
    const Case cases[] = {
        {"mt940_fints.sta", "SWIFT-MT940", "SWIFT-MT940", {kStromMt940, kGehaltMt940}},
        {"mt940_fints.sta", "fints940", "fints940", {kStromMt940, kGehaltMt940}},
        {"mt940_fints.sta", "fints942", "fints942", {kStromMt940, kGehaltMt940}},
        {"mt940_fints.sta", "", "SWIFT-MT940", {kStromMt940, kGehaltMt940}},
        // The Dutch file's three header lines make the generic profiles refuse it; AMRO reads it.
        {"mt940_abnamro.sta",
         "SWIFT-MT940",
         "AMRO-MT940",
         {QStringLiteral("05.01.2026|BEA   NR:XXXX   05.01.26/10.12|||12.50|0.00|[  .  .    ]|0|"
                         "BEA   NR:XXXX   05.01.26/10.12 BAKKERIJ DE ZON,PAS123")}},
        {"mt940_abnamro.sta",
         "AMRO-MT942",
         "AMRO-MT942",
         {QStringLiteral("05.01.2026|BEA   NR:XXXX   05.01.26/10.12|||12.50|0.00|[  .  .    ]|0|"
                         "BEA   NR:XXXX   05.01.26/10.12 BAKKERIJ DE ZON,PAS123")}},
        {"mt940_abnamro.sta",
         "SWIFT-MT942",
         "AMRO-MT940",
         {QStringLiteral("05.01.2026|BEA   NR:XXXX   05.01.26/10.12|||12.50|0.00|[  .  .    ]|0|"
                         "BEA   NR:XXXX   05.01.26/10.12 BAKKERIJ DE ZON,PAS123")}},
        {"camt053_v02.xml", "camt", "CAMT", {kStromCamt, kGehaltCamt}},
        {"camt053_v04.xml", "camt", "CAMT", {kStromCamt, kGehaltCamt}},
        {"camt053_v08.xml", "", "CAMT", {kStromCamt, kGehaltCamt}},
        {"camt052_v02.xml", "", "CAMT", {kStromCamt, kGehaltCamt}},
        {"statement.ofx",
         "",
         "default",
         {QStringLiteral("05.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\n"
                         "Name: Stadtwerke Norvik\r\nBuchungstext: Generic debit"),
          QStringLiteral("07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\n"
                         "Name: Muster GmbH\r\nBuchungstext: Generic credit")}},
        {"statement.ofx",
         "ofx-iso8859",
         "iso8859",
         {QStringLiteral("05.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\n"
                         "Name: Stadtwerke Norvik\r\nBuchungstext: Generic debit"),
          QStringLiteral("07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\n"
                         "Name: Muster GmbH\r\nBuchungstext: Generic credit")}},
        // Bank CSV profiles: DKB books on the Belegdatum, its purpose is the name.
        {"csv_dkb.csv",
         "csv-DKB",
         "DKB",
         {QStringLiteral("05.01.2026|Bäckerei Korn|||12.80|0.00|[  .  .    ]|0|Bäckerei Korn"),
          QStringLiteral(
              "07.01.2026|Gutschrift Erstattung|||0.00|25.00|[  .  .    ]|0|Gutschrift Erstattung")}},
        {"csv_comdirect.csv",
         "csv-comdirect",
         "comdirect",
         {QStringLiteral("05.01.2026|Lastschrift / Belastung|||42.17|0.00|[  .  .    ]|0|Lastschrift / "
                         "Belastung\r\nStadtwerke Norvik Strom Januar"),
          QStringLiteral(
              "07.01.2026|Gutschrift|||0.00|2500.00|[  .  .    ]|0|Gutschrift\r\nMuster GmbH Gehalt")}},
        {"csv_default.csv",
         "csv-default",
         "default",
         {QStringLiteral("05.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\n"
                         "Name: Stadtwerke Norvik")}},
        {"csv_sparda.csv",
         "csv-sparda",
         "sparda",
         {QStringLiteral(
              "05.01.2026|Stadtwerke Norvik Strom Januar|||42.17|0.00|[  .  .    ]|0|Stadtwerke Norvik "
              "Strom Januar"),
          QStringLiteral(
              "07.01.2026|Gehalt Januar Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar Muster "
              "GmbH")}},
        {"csv_diba.csv",
         "csv-diba",
         "diba",
         {QStringLiteral("05.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar 2026\r\n"
                         "Name: Stadtwerke Norvik\r\nBuchungstext: Lastschrift"),
          QStringLiteral(
              "07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\nName: Muster GmbH\r\n"
              "Buchungstext: Gehalt/Rente")}},
        {"csv_vrnetworld.csv",
         "csv-vrnetworld",
         "vrnetworld",
         {QStringLiteral("05.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\n"
                         "Name: Stadtwerke Norvik\r\nBuchungstext: LASTSCHRIFT")}},
        // Two name columns: AqBanking keeps the first.
        {"csv_spk-mainz.csv",
         "csv-SPK-MAINZ",
         "SPK-MAINZ",
         {QStringLiteral(
             "05.01.2026|Stadtwerke|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\nName: Stadtwerke")}},
        {"csv_homebank.csv",
         "csv-homebank",
         "homebank",
         {QStringLiteral("05.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\n"
                         "Name: Stadtwerke Norvik")}},
        // American Express: the card file lists charges as positive amounts; the profile has no sign
        // column, so its "negative by default" does nothing: charges arrive as incomes, the refund as
        // an expense.
        {"csv_amex.csv",
         "csv-amex",
         "amex",
         {QStringLiteral("05.01.2026|Bäckerei Köhler Norvik|||0.00|12.80|[  .  .    "
                         "]|0|Restaurants\r\nCafé\r\nName: Bäckerei Köhler Norvik"),
          QStringLiteral("06.01.2026|Deutsche Bahn Berlin|||0.00|89.90|[  .  .    "
                         "]|0|Reisen\r\nBahn\r\nName: Deutsche Bahn Berlin"),
          QStringLiteral("07.01.2026|Versand Müller Hamburg|||25.00|0.00|[  .  .    "
                         "]|0|Gutschrift\r\nErstattung\r\nName: Versand Müller Hamburg")}},
        // Consors, HypoVereinsbank (two name columns: the first is kept) and T-Online: the same three
        // transactions in three layouts.
        {"csv_consors.csv", "csv-Consors", "Consors", kThreeNamed},
        {"csv_hypovereinsbank.csv", "csv-HypoVereinsbank", "HypoVereinsbank", kThreeNamed},
        {"csv_t-online.csv", "csv-T-ONLINE", "T-ONLINE", kThreeNamed},
        // DKB Cash: the profile reads the BLZ column (the BIC in today's files) as the reference.
        {"csv_dkb-cash.csv",
         "csv-DKB-Cash",
         "DKB-Cash",
         {QStringLiteral("05.01.2026|Bäckerei Köhler|||12.80|0.00|[  .  .    ]|0|Frühstück Januar\r\nName: "
                         "Bäckerei Köhler\r\nReferenz: INGDDEFFXXX"),
          QStringLiteral("06.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\nName: "
                         "Stadtwerke Norvik\r\nReferenz: BYLADEM1001"),
          QStringLiteral("07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\nName: Muster "
                         "GmbH\r\nReferenz: COBADEFFXXX")}},
        // Sparkasse Aachen: the profile reads the value date only, so the booking day is not used.
        {"csv_spk-aachen.csv",
         "csv-SPK-AACHEN",
         "SPK-AACHEN",
         {QStringLiteral("05.01.2026|Bäckerei Köhler|||12.80|0.00|[  .  .    ]|0|Frühstück Januar\r\nName: "
                         "Bäckerei Köhler\r\nBuchungstext: KARTENZAHLUNG"),
          QStringLiteral("06.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\nName: "
                         "Stadtwerke Norvik\r\nBuchungstext: LASTSCHRIFT"),
          QStringLiteral("07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\nName: Muster "
                         "GmbH\r\nBuchungstext: GUTSCHRIFT")}},
        {"csv_full.csv",
         "csv-full",
         "full",
         {QStringLiteral("05.01.2026|Bäckerei Köhler|||12.80|0.00|[  .  .    ]|0|Frühstück Januar\r\nFiliale "
                         "Markt\r\nName: Bäckerei Köhler\r\nIBAN: DE44500105175407324931\r\nBIC: "
                         "INGDDEFFXXX\r\nBuchungstext: KARTENZAHLUNG\r\nReferenz: K-0105"),
          QStringLiteral("06.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\nName: "
                         "Stadtwerke Norvik\r\nIBAN: DE02120300000000202051\r\nBIC: "
                         "BYLADEM1001\r\nBuchungstext: SEPA-LASTSCHRIFT\r\nReferenz: A1B2C3"),
          QStringLiteral("07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\nName: Muster "
                         "GmbH\r\nIBAN: DE12500105170648489890\r\nBuchungstext: GUTSCHRIFT")}},
        // Layouts without a name column: the purpose names the event, cut to 30 characters.
        {"csv_psk.csv",
         "csv-PSK",
         "PSK",
         {QStringLiteral("05.01.2026|Bäckerei Köhler Frühstück Janu|||12.80|0.00|[  .  .    ]|0|Bäckerei "
                         "Köhler Frühstück Januar"),
          QStringLiteral("06.01.2026|Stadtwerke Norvik Strom Januar|||42.17|0.00|[  .  .    ]|0|Stadtwerke "
                         "Norvik Strom Januar"),
          QStringLiteral("07.01.2026|Muster GmbH Gehalt Januar|||0.00|2500.00|[  .  .    ]|0|Muster GmbH "
                         "Gehalt Januar")}},
        {"csv_bankaustria.csv",
         "csv-BankAustria",
         "BankAustria",
         {QStringLiteral("05.01.2026|Bäckerei Köhler Frühstück Janu|||12.80|0.00|[  .  .    ]|0|Bäckerei "
                         "Köhler Frühstück Januar"),
          QStringLiteral("06.01.2026|Stadtwerke Norvik Strom Januar|||42.17|0.00|[  .  .    ]|0|Stadtwerke "
                         "Norvik Strom Januar"),
          QStringLiteral("07.01.2026|Muster GmbH Gehalt Januar|||0.00|2500.00|[  .  .    ]|0|Muster GmbH "
                         "Gehalt Januar")}},
        {"csv_onvista-account.csv",
         "csv-onvista-account",
         "onvista-account",
         {QStringLiteral(
              "05.01.2026|Bäckerei Köhler Frühstück|||12.80|0.00|[  .  .    ]|0|Bäckerei Köhler Frühstück"),
          QStringLiteral("06.01.2026|Stadtwerke Norvik Strom Januar|||42.17|0.00|[  .  .    ]|0|Stadtwerke "
                         "Norvik Strom Januar"),
          QStringLiteral(
              "07.01.2026|Dividende Müller AG|||0.00|2500.00|[  .  .    ]|0|Dividende Müller AG")}},
        {"csv_spk-steiermark.csv",
         "csv-spk-steiermark",
         "spk-steiermark",
         {QStringLiteral(
              "05.01.2026|Bäckerei Köhler|||12.80|0.00|[  .  .    ]|0|Bäckerei Köhler\r\nFrühstück Januar"),
          QStringLiteral(
              "06.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Stadtwerke Norvik\r\nStrom Januar"),
          QStringLiteral(
              "07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Muster GmbH\r\nGehalt Januar")}},
        // Postbank: ten lines before the title, tabs; for an income the payer is the "Auftraggeber".
        {"csv_postbankffm.csv",
         "csv-PostbankFFM",
         "PostbankFFM",
         {QStringLiteral("05.01.2026|Bäckerei Köhler|||12.80|0.00|[  .  .    ]|0|Frühstück Januar\r\nName: "
                         "Bäckerei Köhler\r\nBuchungstext: Kartenzahlung"),
          QStringLiteral("06.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\nName: "
                         "Stadtwerke Norvik\r\nBuchungstext: Lastschrift"),
          QStringLiteral("07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\nName: Muster "
                         "GmbH\r\nBuchungstext: Gutschrift")}},
        // Days and months with one or two digits.
        {"csv_aqmoney1.csv",
         "csv-AqMoney1",
         "AqMoney1",
         {QStringLiteral("05.01.2026|Bäckerei Köhler|||12.80|0.00|[  .  .    ]|0|Frühstück Januar\r\nName: "
                         "Bäckerei Köhler"),
          QStringLiteral("06.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\nName: "
                         "Stadtwerke Norvik"),
          QStringLiteral(
              "17.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\nName: Muster GmbH")}},
        {"csv_aqmoney2.csv",
         "csv-AqMoney2",
         "AqMoney2",
         {QStringLiteral("05.01.2026|Bäckerei Köhler|||12.80|0.00|[  .  .    ]|0|Frühstück Januar\r\nFiliale "
                         "Markt\r\nName: Bäckerei Köhler"),
          QStringLiteral("06.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom Januar\r\nName: "
                         "Stadtwerke Norvik"),
          QStringLiteral(
              "07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\nName: Muster GmbH")}},
        // Landesbank Berlin: the profile takes no title line, though its example shows one; the title
        // gives a transaction without a date and amount, which is left out.
        {"csv_landesbankberlin.csv",
         "csv-LandesBankBerlin",
         "LandesBankBerlin",
         {QStringLiteral(
              "05.01.2026|Bäckerei Köhler / Norvik|||12.80|0.00|[  .  .    ]|0|Bäckerei Köhler / Norvik"),
          QStringLiteral("06.01.2026|TRAVELEX London (2) / London|||76.02|0.00|[  .  .    ]|0|TRAVELEX "
                         "London (2) / London\r\n60,00 GBP\r\n0,78930"),
          QStringLiteral(
              "07.01.2026|Gutschrift Rückzahlung|||0.00|25.00|[  .  .    ]|0|Gutschrift Rückzahlung")}},
        // Files in Windows-1252, as the banks give them out.
        {"csv_oko.csv",
         "csv-oko",
         "oko",
         {QStringLiteral("05.01.2026|Leipomo Mäkinen|||12.80|0.00|[  .  .    ]|0|KORTTIOSTO\r\nAamiainen "
                         "tammikuu\r\n20260105/ABC1\r\nName: Leipomo Mäkinen"),
          QStringLiteral("06.01.2026|Helen Oy|||42.17|0.00|[  .  .    ]|0|E-LASKU\r\n00000 12345\r\nSähkö "
                         "tammikuu\r\n20260106/ABC2\r\nName: Helen Oy"),
          QStringLiteral("07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|PALKKA\r\nGehalt "
                         "Januar\r\n20260107/ABC3\r\nName: Muster GmbH")}},
        // MijnPostbank: unsigned amounts, the sign from "Af"/"Bij".
        {"csv_mijnpostbank.csv",
         "csv-mijnpostbank",
         "mijnpostbank",
         {QStringLiteral("05.01.2026|Bakkerij Müller|||12.80|0.00|[  .  .    ]|0|Ontbijt januari\r\nName: "
                         "Bakkerij Müller"),
          QStringLiteral(
              "06.01.2026|Energie Noord|||42.17|0.00|[  .  .    ]|0|Stroom januari\r\nName: Energie Noord"),
          QStringLiteral(
              "07.01.2026|Muster BV|||0.00|2500.00|[  .  .    ]|0|Salaris januari\r\nName: Muster BV")}},
        {"csv_sns.csv",
         "csv-sns",
         "sns",
         {QStringLiteral("05.01.2026|Bakkerij Müller|||12.80|0.00|[  .  .    ]|0|Ontbijt januari\r\nName: "
                         "Bakkerij Müller\r\nReferenz: A1B2C3"),
          QStringLiteral("06.01.2026|Energie Noord|||42.17|0.00|[  .  .    ]|0|Stroom januari\r\nName: "
                         "Energie Noord\r\nReferenz: D4E5F6"),
          QStringLiteral("07.01.2026|Muster BV|||0.00|2500.00|[  .  .    ]|0|Salaris januari\r\nName: Muster "
                         "BV\r\nReferenz: G7H8I9")}},
        // onvista transactions: the sign comes from the type, as units of the depot: a purchase is
        // positive, a sale negative, the reverse of the money that moves.
        {"csv_onvista-trans.csv",
         "csv-onvista-trans",
         "onvista-trans",
         {QStringLiteral("05.01.2026|Müller AG|||0.00|1250.00|[  .  .    ]|0|Name: Müller AG"),
          QStringLiteral(
              "06.01.2026|Stadtwerke Norvik AG|||420.50|0.00|[  .  .    ]|0|Name: Stadtwerke Norvik AG")}},
    };
    // The expectations name the file and format, since many rows share the same lines of code. A
    // failed EXPECT lets the remaining rows run; the ASSERT inside leaves the whole test, and the
    // check for untried profiles with it.
    for (const Case& c : cases) {
        const QString file = importFixture(QString::fromUtf8(c.file));
        Statement st;
        // Tests the first character, not the pointer: "" begins with the terminating zero and goes
        // to detection. A row must therefore write "" and not a null pointer.
        if (*c.format) {
            const std::optional<Format> format = test::formatNamed(QString::fromUtf8(c.format));
            // An unknown name gives an empty optional, which must not be dereferenced in the next
            // statement. Stopping here also shows a misspelt row as such, and not as a read error.
            ASSERT_TRUE(format) << c.format;
            st = readStatement(file, *format);
        } else {
            // Detection has to settle on one reader where several would do. The rows pin down
            // which: mt940_fints.sta goes to SWIFT-MT940 although fints940 and fints942 read it
            // just as well, and statement.ofx goes to the default profile and not to iso8859.
            st = readDetected(file);
        }
        // The importer's own reason goes into the message, because the two comparisons that follow
        // would show only that the profile or the records differ.
        EXPECT_TRUE(st.ok()) << c.file << " " << c.format << ": " << st.error.toStdString();
        EXPECT_EQ(st.readBy, QString::fromUtf8(c.readBy)) << c.file << " " << c.format;
        EXPECT_EQ(recordsOf(st), c.records) << c.file << " " << c.format;
    }
    // Every bank CSV profile the window offers has its file above.
    QStringList untried;
    // Goes through the formats the program offers and not through the table, so that a profile
    // added there without a row here makes the test fail.
    for (const Format& f : statementFormats()) {
        const bool tried = std::any_of(std::begin(cases), std::end(cases),
                                       [&](const Case& c) { return f.name == QString::fromUtf8(c.format); });
        // Only names with the "csv-" prefix must have a row. The other formats can be offered
        // without one and do not end up in the list.
        if (f.name.startsWith(QStringLiteral("csv-")) && !tried) {
            untried.append(f.name);
        }
    }
    // Comparing with an empty list, instead of asking whether it is empty, puts the list of
    // missing profiles itself into the failure.
    EXPECT_EQ(untried, QStringList());
}

TEST(StatementReaders, CamtEntryWithSeveralDetailsGivesOneTransactionEachAndKeepsTheCurrency) {
    const Statement st = readCamtFile(importFixture(QStringLiteral("camt053_batch.xml")));
    ASSERT_TRUE(st.ok()) << st.error.toStdString();
    // Must stop the test on a wrong count, since the lines below index up to the third
    // transaction.
    ASSERT_EQ(st.transactions.size(), 3);
    // Amounts are whole cents with a sign, money going out being negative: -1000 is an expense of
    // 10.00. The record texts split the same number into an expense and an income field without a
    // sign.
    EXPECT_EQ(st.transactions[0].cents, -1000);
    EXPECT_EQ(st.transactions[1].cents, -2000);
    EXPECT_EQ(st.transactions[1].name, QStringLiteral("Verein B"));
    // Checked on the transaction because the record text has no field for the currency: the
    // expected record below shows a plain 15.00 for this one.
    EXPECT_EQ(st.transactions[2].currency, QStringLiteral("USD"));
    // Without a name the first purpose line names the event; Wo as chosen.
    EXPECT_EQ(recordsOf(st, PlaceChoice::OwnAccount)[2],
              QStringLiteral("10.01.2026|Online-Shop US||DE44500105175407324931|15.00|0.00|[  .  .    ]|0|"
                             "Online-Shop US"));
}

TEST(StatementReaders, OwnColumnMappingReadsDebitAndCreditColumns) {
    // Describes a CSV layout by hand instead of picking a bank profile, and runs it over a file
    // whose debits and credits stand in separate columns.
    CsvMapping m;
    m.name = QStringLiteral("Hausbank");
    // The purpose expected below, "Strom; Januar", contains the separator itself. The reader must
    // keep that field whole; splitting it would push the amounts out of columns 4 and 5.
    m.separator = u';';
    m.skipLines = 1;
    m.dateColumn = 1;
    m.nameColumn = 2;
    m.purposeColumn = 3;
    // Zero stands for no single amount column. The sign then comes from the column that holds the
    // figure: 42.17 under debit becomes an expense, 2500.00 under credit an income.
    m.amountColumn = 0;
    m.debitColumn = 4;
    m.creditColumn = 5;
    const Statement st = readMappedCsvFile(importFixture(QStringLiteral("csv_mapping.csv")), m);
    EXPECT_TRUE(st.ok()) << st.error.toStdString();
    // The list needs its extra parentheses: the preprocessor does not treat braces as grouping, so
    // the comma between the two records would otherwise split it into further macro arguments.
    EXPECT_EQ(recordsOf(st),
              (QStringList{
                  QStringLiteral("05.01.2026|Stadtwerke Norvik|||42.17|0.00|[  .  .    ]|0|Strom; Januar\r\n"
                                 "Name: Stadtwerke Norvik"),
                  QStringLiteral("07.01.2026|Muster GmbH|||0.00|2500.00|[  .  .    ]|0|Gehalt Januar\r\n"
                                 "Name: Muster GmbH")}));
    // The mapping survives its settings text.
    const std::optional<CsvMapping> back = CsvMapping::fromText(m.name, m.toText());
    // Guards the dereference in the next line, which would be undefined on an empty optional.
    ASSERT_TRUE(back);
    // Writing the parsed mapping out again must give the same text, so what the text holds came
    // through parsing unchanged. The name is handed to fromText separately.
    EXPECT_EQ(back->toText(), m.toText());
    // A text of another shape gives no mapping at all, instead of one filled up with defaults.
    EXPECT_FALSE(CsvMapping::fromText(m.name, QStringLiteral("x|y")));
}

TEST(StatementReaders, AmountTextsOfTheMapping) {
    // The flag comma says which sign separates the decimals; the other one may then group
    // thousands. So "1.234,56" with it and "1,234.56" without it both give 123456 cents.
    struct Case {
        const char* text;
        bool comma;
        // Empty means the text is no amount, which is different from an amount of zero.
        std::optional<qint64> cents;
    };
    // One decimal digit counts as tenths: "1234,5" is 123450 cents. A minus may also stand at the
    // end, and a currency after the amount is passed over. Three decimals are refused and not
    // rounded, as in "12,345" with a decimal comma. Groups of the wrong length, words, an empty
    // text and exponents such as "1e3" are refused as well.
    const Case cases[] = {
        {"-1.234,56", true, -123456},   {"1234,5", true, 123450},
        {"12,50-", true, -1250},        {"+5", true, 500},
        {"2.500,00 EUR", true, 250000}, {"1,234.56", false, 123456},
        {"-0.01", false, -1},           {"12,345", true, std::nullopt},
        {"1.23.4", true, std::nullopt}, {"abc", true, std::nullopt},
        {"", true, std::nullopt},       {"1e3", false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Compares the optionals themselves: two empty ones are equal, and an empty one never
        // equals a number, so a refused text cannot pass as 0.
        EXPECT_EQ(centsOfAmountText(QString::fromUtf8(c.text), c.comma), c.cents) << c.text;
    }
}

// A file that cannot be read gives the importer's reason; what was read before a fault is kept as
// a partly read statement, as before a booking without a date. A date that is no day: CAMT and the
// mapping refuse the transaction,
// AqBanking's OFX reader refuses the file, its MT940 reader moves 30.02. to 28.02. without a word.
TEST(StatementReaders, BadFilesNameTheirReason) {
    // An error and transactions do not exclude each other. A row gives the exact reason and the
    // number of bookings read before the fault, which stay in the statement.
    struct Case {
        const char* file;
        const char* format;
        // Compared word for word. Parts of these texts come from the XML parser and from
        // AqBanking, so another version of a library can change them without any change in the
        // importers. An empty text means no error: with its format chosen, empty_camt.xml is a
        // statement without bookings and not a failure.
        QString error;
        int transactions;
    };
    // How much survives depends on the reader. The CAMT rows fail at the second booking or at the
    // cut and keep the first, while the OFX and MT940 rows give nothing. Detection on binary.bin
    // fails only after its readers have been tried, and its message lists the reason of each:
    // CAMT, MT940 and OFX.
    const Case cases[] = {
        {"camt053_cut.xml", "camt", QStringLiteral("XML-Fehler in Zeile 24: Premature end of document."), 1},
        {"camt053_noday.xml", "camt", QStringLiteral("Buchung 2: „2026-02-30“ ist kein Tag."), 1},
        {"camt053_oddamount.xml", "camt", QStringLiteral("Buchung 2: „25,00“ ist kein Betrag."), 1},
        {"empty_camt.xml", "camt", QString(), 0},
        // The title line is no booking; the second booking has an amount but no date.
        {"csv_landesbankberlin_nodate.csv", "csv-LandesBankBerlin",
         QStringLiteral("Buchung 2 hat kein Datum."), 1},
        {"statement_noday.ofx", "ofx",
         QStringLiteral("Bad date string [20260230]; Invalid data for DTPOSTED: [20260230]"), 0},
        {"mt940_broken.sta", "SWIFT-MT940",
         QStringLiteral(
             "Missing or invalid valuta date (26010X0107CRabc); SWIFT: Missing or invalid valuta date; "
             "Error importing SWIFT data; Error importing data (-1); Error importing data"),
         0},
        {"binary.bin", "",
         QStringLiteral(
             "Kein Format las eine Buchung daraus (CAMT: XML-Fehler in Zeile 1: Encountered incorrectly "
             "encoded content.; MT940: Too many bytes in line, maybe not SWIFT; Error parsing SWIFT data; "
             "Error importing data (-1); Error importing data; OFX: AqBanking meldet den Fehler -57.)."),
         0},
    };
    for (const Case& c : cases) {
        const QString file = importFixture(QString::fromUtf8(c.file));
        // The name in a row must be one that formatNamed knows, as the optional is used directly
        // here. An empty name goes to detection.
        const Statement st = *c.format ? readStatement(file, *test::formatNamed(QString::fromUtf8(c.format)))
                                       : readDetected(file);
        EXPECT_EQ(st.error, c.error) << c.file;
        EXPECT_EQ(st.transactions.size(), c.transactions) << c.file;
    }
    const Statement moved = readStatement(importFixture(QStringLiteral("mt940_noday.sta")),
                                          *test::formatNamed(QStringLiteral("SWIFT-MT940")));
    // Stops before the index below when the booking was not read.
    ASSERT_EQ(moved.transactions.size(), 1);
    // 2026 is no leap year, so the 28th is the last day of its February.
    EXPECT_EQ(moved.transactions[0].bookingDate, QDate(2026, 2, 28));

    // Sets only the columns for amount, name and purpose. The date column, the separator, the
    // skipped lines and the date format are the defaults of CsvMapping, so changing one of those
    // can change this result.
    CsvMapping m;
    m.amountColumn = 0;
    m.debitColumn = 4;
    m.creditColumn = 5;
    m.nameColumn = 2;
    m.purposeColumn = 3;
    const Statement mapped = readMappedCsvFile(importFixture(QStringLiteral("csv_mapping_noday.csv")), m);
    EXPECT_EQ(mapped.error, QStringLiteral("Zeile 3: „30.02.2026“ ist kein Tag im Format „dd.MM.yyyy“."));
    EXPECT_EQ(mapped.transactions.size(), 1);
    // The message for the user puts the path into the first line and the importer's reason into a
    // second one.
    EXPECT_EQ(unreadableText(QStringLiteral("/x/a.xml"), QStringLiteral("Grund")),
              QStringLiteral("Die Datei „/x/a.xml“ konnte nicht als Kontoauszug gelesen werden.\nGrund"));
}

// AqBanking's folder goes with the read, and the library says nothing on standard error.
TEST(StatementReaders, AqBankingLeavesNoFolderAndNothingOnStandardError) {
    // A folder of the test's own, so that anything found in it at the end comes from this read and
    // not from other programs. It is created before TMPDIR changes and so lies in the usual place.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Must come before the read, which is to create its folder below this path. The environment
    // belongs to the whole process, not just to this test.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // Catches what is written to the file descriptor, so output from a C library is seen as well
    // as output through std::cerr. Only one such capture can run at a time, and GetCapturedStderr
    // has to end it.
    testing::internal::CaptureStderr();
    // This file under this format takes the longer way: as the first test shows, the generic
    // profile does not read it and AMRO-MT940 does. The silence is thus checked over a refused
    // attempt as well as over a successful one.
    const Statement st = readStatement(importFixture(QStringLiteral("mt940_abnamro.sta")),
                                       *test::formatNamed(QStringLiteral("SWIFT-MT940")));
    const std::string err = testing::internal::GetCapturedStderr();
    qputenv("TMPDIR", oldTmp);
    // Shows that the read really took place; without it, an empty folder and a silent library
    // would prove nothing.
    EXPECT_EQ(st.transactions.size(), 1);
    EXPECT_EQ(err, "");
    // Hidden entries are asked for too, since a leftover could begin with a dot, while "." and
    // ".." are left out because they are there in an empty folder. This has to run while tmp still
    // exists: its destructor removes the folder with whatever is in it.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}
