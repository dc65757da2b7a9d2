// From transactions to the book: the record fields and cuts, the currency, the categories, the
// duplicates and the one-rewrite insertion.
#include "core/storage/owner.h"
#include "import/statementimport.h"
#include "import_support.h"
#include "support/failing_writes.h"

#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::import;
using chronik::test::event;
using chronik::test::fieldsOf;
using chronik::test::fileBytes;
using chronik::test::TempDataFolder;

namespace {

// The amount is in signed cents: negative is an expense, positive an income. The currency is EUR
// unless a test changes it, and a null date stands for a missing booking date.
Transaction tx(QDate date, qint64 cents, const QString& name = QString(), const QStringList& purpose = {}) {
    Transaction t;
    t.bookingDate = date;
    t.cents = cents;
    t.currency = QStringLiteral("EUR");
    t.name = name;
    t.purpose = purpose;
    return t;
}

// Records go in one at a time through the normal insertion, so their place in the file is decided
// there and not by the order of the list. An ASSERT that fails here leaves only this helper; the
// calling test goes on.
void writeBook(const TempDataFolder& dir, const QString& book,
               const std::vector<storage::EventRecord>& recs) {
    ASSERT_TRUE(storage::buchdatei_anlegen(dir.folder(), book));
    for (const storage::EventRecord& r : recs) {
        ASSERT_TRUE(storage::ereignis_einfuegen(dir.folder(), book, r));
    }
}

} // namespace

TEST(StatementRecords, FieldsAreCleanedAndCut) {
    // The input holds what has to be cleaned: leading blanks and a tab in the name, a control
    // character in the first purpose line and an empty second line.
    Transaction t =
        tx(QDate(2026, 3, 4), -123456, QStringLiteral("  Ein sehr langer Name\tder Gegenseite GmbH & Co. KG"),
           {QStringLiteral("Zeile\x01 eins"), QStringLiteral(""), QStringLiteral("Zeile zwei")});
    t.iban = QStringLiteral("DE02120300000000202051");
    t.bic = QStringLiteral("BYLADEM1001");
    t.bookingText = QStringLiteral("FOLGELASTSCHRIFT");
    t.reference = QStringLiteral("REF-1");
    t.ownIban = QStringLiteral("DE44500105175407324931");
    // The name is cut to 30 characters in Ereignis, ending at "Gegen", while the description keeps
    // it whole in its "Name:" line. The amount of -123456 cents becomes 1234.56 in Ausgaben and
    // leaves Einnahmen at zero. The category stays empty, as recordOf does not choose one.
    EXPECT_EQ(
        fieldsOf(recordOf(t, PlaceChoice::OtherIban)),
        QStringLiteral("04.03.2026|Ein sehr langer Name der Gegen||DE02120300000000202051|1234.56|0.00|"
                       "[  .  .    ]|0|Zeile eins\r\nZeile zwei\r\nName: Ein sehr langer Name der Gegenseite "
                       "GmbH & Co. KG\r\nIBAN: DE02120300000000202051\r\nBIC: BYLADEM1001\r\n"
                       "Buchungstext: FOLGELASTSCHRIFT\r\nReferenz: REF-1"));
    // For the own account the IBAN goes first; the plain account number is used only once the IBAN
    // is empty, as the next check shows.
    EXPECT_EQ(recordOf(t, PlaceChoice::OwnAccount).Wo, QStringLiteral("DE44500105175407324931"));
    t.ownIban.clear();
    t.ownAccount = QStringLiteral("0532013000");
    EXPECT_EQ(recordOf(t, PlaceChoice::OwnAccount).Wo, QStringLiteral("0532013000"));
    EXPECT_EQ(recordOf(t, PlaceChoice::Empty).Wo, QString());

    // An income, no name (the first purpose line names it), the description cut at 10000.
    Transaction long_ = tx(QDate(2026, 1, 2), 5, QString(), {QString(12000, u'x')});
    const storage::EventRecord r = recordOf(long_, PlaceChoice::Empty);
    EXPECT_EQ(r.Ereignis, QString(30, u'x'));
    // The doubles are compared exactly, so 5 cents must become the same value as the literal 0.05.
    EXPECT_EQ(r.Einnahmen, 0.05);
    EXPECT_EQ(r.Ausgaben, 0.0);
    EXPECT_EQ(r.Beschreibung, QString(10000, u'x'));
    // Value date when there is no booking date.
    Transaction valued = tx(QDate(), -100);
    // The null booking date is invalid, which is what makes recordOf turn to the value date.
    valued.valueDate = QDate(2026, 5, 6);
    EXPECT_EQ(recordOf(valued, PlaceChoice::Empty).Wann, QStringLiteral("06.05.2026"));

    // The bytes are those of the record capture would write with these fields.
    storage::EventRecord expected =
        event(QStringLiteral("02.01.2026"), QString(30, u'x'), QString(), 0, 0.05);
    expected.Beschreibung = QString(10000, u'x');
    // Comparing the encoded bytes also covers fields that the checks above do not name.
    EXPECT_EQ(r.encode(), expected.encode());
}

TEST(StatementRecords, TextsWindows1252CannotHoldAreNamed) {
    const storage::EventRecord r =
        recordOf(tx(QDate(2026, 1, 2), -100, QStringLiteral("Łódź Bank")), PlaceChoice::Empty);
    // The ó of the name is in Windows-1252 and so is not listed. The name stands in Ereignis and
    // again in the description, so each field gives its own message.
    EXPECT_EQ(
        refusalsOf(r),
        (QStringList{
            QStringLiteral("Die Zeichen „Ł ź“ im Feld „Ereignis“ können nicht gespeichert werden."),
            QStringLiteral("Die Zeichen „Ł ź“ im Feld „Beschreibung“ können nicht gespeichert werden.")}));
}

TEST(StatementRecords, BookCurrency) {
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    struct Case {
        const char* waehrung;
        QLocale locale;
        std::optional<QString> code;
    };
    // The locale is set against the text where it could hide a mistake: EUR is asked under the US
    // locale, chf under the German one. Only an empty text falls back to the locale's currency.
    // The euro sign is understood, the dollar sign is not, and a code with a digit is refused.
    const Case cases[] = {
        {"EUR", us, QStringLiteral("EUR")},
        {"Eur", us, QStringLiteral("EUR")},
        {"eur", us, QStringLiteral("EUR")},
        {"€", us, QStringLiteral("EUR")},
        {"chf", de, QStringLiteral("CHF")},
        {"", de, QStringLiteral("EUR")},
        {"", us, QStringLiteral("USD")},
        {"DM", de, std::nullopt},
        {"$", de, std::nullopt},
        {"E1R", de, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bookCurrency(QString::fromUtf8(c.waehrung), c.locale), c.code) << c.waehrung;
    }
    EXPECT_EQ(unknownCurrencyText(QStringLiteral("DM")),
              QStringLiteral("Die Währung des Buchs („DM“) ist keine bekannte Währung."));
}

// Rules first (the first fitting line, in name or purpose, ignoring case), then the category the
// book used most for the same name (on a tie the one used last), else none.
TEST(StatementCategories, RulesBeforeHistoryBeforeEmpty) {
    TempDataFolder dir;
    // Stadtwerke Norvik has Energie once and Strom twice, but only if blanks at the ends and case
    // are ignored in the name. Bäcker has two categories once each, so the later one, Frühstück,
    // must win. Ohne has a record but no category to pass on.
    writeBook(dir, QStringLiteral("Haus"),
              {event(QStringLiteral("01.01.2025"), QStringLiteral("Stadtwerke Norvik"),
                     QStringLiteral("Energie"), 40),
               event(QStringLiteral("01.02.2025"), QStringLiteral(" stadtwerke norvik "),
                     QStringLiteral("Strom"), 40),
               event(QStringLiteral("01.03.2025"), QStringLiteral("Stadtwerke Norvik"),
                     QStringLiteral("Strom"), 40),
               event(QStringLiteral("01.04.2025"), QStringLiteral("Bäcker"), QStringLiteral("Essen"), 4),
               event(QStringLiteral("01.05.2025"), QStringLiteral("Bäcker"), QStringLiteral("Frühstück"), 4),
               event(QStringLiteral("01.06.2025"), QStringLiteral("Ohne"), QString(), 4)});
    // The second line has no tab and so is no rule; it must neither stop the reading of the later
    // lines nor be lost when a rule is appended.
    dir.write(QStringLiteral("Haus.regeln"),
              QByteArray("MIETE\tWohnen\nkaputt ohne Tab\n"
                         "gehalt\tEinkommen mit langem Namen xy\ngmbh\tFirma\n"));
    // The tab divides text from category in the file, so a tab inside the text is turned into a
    // blank. The new rule goes to the end, behind all older ones, which therefore keep their
    // precedence.
    EXPECT_TRUE(appendRule(dir.folder(), QStringLiteral("Haus"), QStringLiteral("Zeitung\tAbo"),
                           QStringLiteral("Lesen")));
    EXPECT_EQ(
        fileBytes(dir.filePath(QStringLiteral("Haus.regeln"))),
        QByteArray("MIETE\tWohnen\nkaputt ohne Tab\ngehalt\tEinkommen mit langem Namen xy\ngmbh\tFirma\n"
                   "Zeitung Abo\tLesen\n"));

    // The first transaction fits only by its purpose. The second fits two rules, gehalt by purpose
    // and gmbh by name, and the line that stands first in the file wins.
    const Statement st{
        {tx(QDate(2026, 1, 1), -90000, QStringLiteral("Vermieter"), {QStringLiteral("Miete Januar")}),
         tx(QDate(2026, 1, 2), 250000, QStringLiteral("Muster GmbH"), {QStringLiteral("Gehalt")}),
         tx(QDate(2026, 1, 3), -4217, QStringLiteral("STADTWERKE NORVIK")),
         tx(QDate(2026, 1, 4), -400, QStringLiteral("Bäcker")),
         tx(QDate(2026, 1, 5), -400, QStringLiteral("Ohne")),
         tx(QDate(2026, 1, 6), -150, QStringLiteral("Zeitung Abo Verlag"))},
        QString(),
        QStringLiteral("CAMT")};
    const Preparation prep = prepareImport(dir.folder(), QStringLiteral("Haus"), st, PlaceChoice::Empty, 0,
                                           QStringLiteral("EUR"), QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(prep.bookRead);
    QStringList categories;
    for (const ImportRow& row : prep.rows) {
        categories.append(row.record.Rubrik);
    }
    // The rule's category is cut to the 20 characters of "Einkommen mit langem". The third to
    // fifth rows fit no rule and take the history, which for Ohne is empty.
    EXPECT_EQ(categories, (QStringList{QStringLiteral("Wohnen"), QStringLiteral("Einkommen mit langem"),
                                       QStringLiteral("Strom"), QStringLiteral("Frühstück"), QString(),
                                       QStringLiteral("Lesen")}));
    // This list holds the categories used in the book, sorted, each once and without the empty
    // one. Categories that occur only in the rules, such as Wohnen, are not in it.
    EXPECT_EQ(prep.categories, (QStringList{QStringLiteral("Energie"), QStringLiteral("Essen"),
                                            QStringLiteral("Frühstück"), QStringLiteral("Strom")}));
}

TEST(StatementDuplicates, NearestUnmatchedEntryWithinTheTolerance) {
    const auto day = [](int d) { return std::optional<QDate>(QDate(2026, 1, d)); };
    // Amounts are signed cents as in a transaction. The numbers behind the entries are the indexes
    // that the expected matches below refer to.
    const std::vector<BookEntry> book = {
        {-1000, day(10)},      // 0
        {-1000, day(14)},      // 1
        {-1000, day(6)},       // 2: as near to the 8th as entry 0, and earlier
        {1000, day(10)},       // 3: the same amount as an income
        {-2000, std::nullopt}, // 4: Wann unreadable
        {-3000, day(20)},      // 5
    };
    struct Case {
        const char* name;
        QList<Transaction> transactions;
        int tolerance;
        // One value for each transaction: the index of its book entry, or -1 if it has none.
        std::vector<qint64> match;
    };
    // In the case with four equal bookings on the 10th, the first takes entry 0 of the same day.
    // Entries 2 and 1 are both four days away, so the earlier, 2, goes next and then 1; nothing is
    // left for the fourth. The tolerance includes its edge: from the 20th, two days reach the 22nd
    // but not the 23rd. Amounts have no tolerance at all.
    const Case cases[] = {
        {"exact day", {tx(QDate(2026, 1, 10), -1000)}, 0, {0}},
        {"one day off, tolerance 0", {tx(QDate(2026, 1, 11), -1000)}, 0, {-1}},
        {"nearest wins", {tx(QDate(2026, 1, 13), -1000)}, 7, {1}},
        {"tie: the earlier", {tx(QDate(2026, 1, 8), -1000)}, 2, {2}},
        {"each entry once, in statement order",
         {tx(QDate(2026, 1, 10), -1000), tx(QDate(2026, 1, 10), -1000), tx(QDate(2026, 1, 10), -1000),
          tx(QDate(2026, 1, 10), -1000)},
         4,
         {0, 2, 1, -1}},
        {"the sign counts", {tx(QDate(2026, 1, 10), 1000)}, 0, {3}},
        {"unreadable Wann never matches", {tx(QDate(2026, 1, 10), -2000)}, 7, {-1}},
        {"outside by one day", {tx(QDate(2026, 1, 23), -3000)}, 2, {-1}},
        {"inside at the edge", {tx(QDate(2026, 1, 22), -3000)}, 2, {5}},
        {"a cent off", {tx(QDate(2026, 1, 20), -3001)}, 2, {-1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchDuplicates(c.transactions, book, c.tolerance), c.match) << c.name;
    }
}

// The rewrite gives the very bytes of inserting the ticked records one by one; a second import of
// the same statement finds every transaction in the book and ticks nothing.
TEST(StatementMerge, EqualsOneByOneInsertionAndASecondImportTicksNothing) {
    TempDataFolder merged, single;
    // Two records share the 05.01., and one has a date that does not exist, so the rewrite must
    // place new records around both just as the single insertion does.
    const std::vector<storage::EventRecord> book = {
        event(QStringLiteral("01.01.2026"), QStringLiteral("A"), QString(), 1),
        event(QStringLiteral("05.01.2026"), QStringLiteral("B"), QString(), 2),
        event(QStringLiteral("05.01.2026"), QStringLiteral("C"), QString(), 3),
        event(QStringLiteral("31.02.2026"), QStringLiteral("kaputt"), QString(), 4),
        event(QStringLiteral("10.01.2026"), QStringLiteral("D"), QString(), 5),
    };
    writeBook(merged, QStringLiteral("Haus"), book);
    writeBook(single, QStringLiteral("Haus"), book);
    // X1 and X3 fall on the day of B and C, X2 comes before the whole book and X4 after it. The
    // last one equals record A in day and amount but not in name, and still counts as a duplicate,
    // since names play no part in the match.
    const Statement st{{tx(QDate(2026, 1, 5), -700, QStringLiteral("X1")),
                        tx(QDate(2025, 12, 31), -800, QStringLiteral("X2")),
                        tx(QDate(2026, 1, 5), -900, QStringLiteral("X3")),
                        tx(QDate(2026, 2, 1), 1000, QStringLiteral("X4")),
                        tx(QDate(2026, 1, 1), -100, QStringLiteral("schon da"))},
                       QString(),
                       QStringLiteral("CAMT")};
    const QLocale de(QLocale::German, QLocale::Germany);
    Preparation prep = prepareImport(merged.folder(), QStringLiteral("Haus"), st, PlaceChoice::Empty, 2,
                                     QStringLiteral("EUR"), de);
    ASSERT_EQ(prep.rows.size(), 5);
    EXPECT_EQ(prep.rows[4].status, RowStatus::InBook);
    EXPECT_FALSE(prep.rows[4].ticked);
    // Filled by importRows and handed on to the later insertion, which relies on it to match the
    // rewritten file.
    storage::BookDateIndex dates;
    int imported = 0, refused = 0;
    ASSERT_TRUE(importRows(merged.folder(), QStringLiteral("Haus"), prep.rows, &dates, &imported, &refused));
    EXPECT_EQ(imported, 4);
    EXPECT_EQ(refused, 0);
    // The rows go in by statement order, so X1 and X3, which share a day, reach the single book in
    // the same sequence as in the merged one.
    for (const ImportRow& row : prep.rows) {
        if (row.ticked) {
            ASSERT_TRUE(storage::ereignis_einfuegen(single.folder(), QStringLiteral("Haus"), row.record));
        }
    }
    const QByteArray bytes = fileBytes(merged.filePath(QStringLiteral("Haus.was")));
    // Five records were there and four rows were ticked, which makes nine.
    EXPECT_EQ(bytes.size(), 9 * storage::EventRecord::kSize);
    EXPECT_EQ(bytes, fileBytes(single.filePath(QStringLiteral("Haus.was"))));
    // The date index was kept: a later insertion through it gives the same bytes as one without.
    ASSERT_TRUE(storage::ereignis_einfuegen(
        merged.folder(), QStringLiteral("Haus"),
        event(QStringLiteral("03.01.2026"), QStringLiteral("Y"), QString(), 1), nullptr, &dates));
    ASSERT_TRUE(
        storage::ereignis_einfuegen(single.folder(), QStringLiteral("Haus"),
                                    event(QStringLiteral("03.01.2026"), QStringLiteral("Y"), QString(), 1)));
    EXPECT_EQ(fileBytes(merged.filePath(QStringLiteral("Haus.was"))),
              fileBytes(single.filePath(QStringLiteral("Haus.was"))));

    // The same statement meets the book that now holds its four new records, so each transaction
    // finds an entry of its own.
    prep = prepareImport(merged.folder(), QStringLiteral("Haus"), st, PlaceChoice::Empty, 2,
                         QStringLiteral("EUR"), de);
    for (const ImportRow& row : prep.rows) {
        EXPECT_EQ(row.status, RowStatus::InBook) << row.record.Ereignis.toStdString();
        EXPECT_FALSE(row.ticked);
    }
}

TEST(StatementMerge, MissingBookIsCreatedInDateOrder) {
    TempDataFolder merged, single;
    const std::vector<storage::EventRecord> recs = {
        event(QStringLiteral("09.01.2026"), QStringLiteral("B"), QString(), 1),
        event(QStringLiteral("02.01.2026"), QStringLiteral("A"), QString(), 1)};
    // No book file is made beforehand, and the later date is given first; the insertion has to
    // create the file and put the records in order.
    ASSERT_TRUE(storage::insertEvents(merged.folder(), QStringLiteral("Neu"), recs));
    for (const storage::EventRecord& r : recs) {
        ASSERT_TRUE(storage::ereignis_einfuegen(single.folder(), QStringLiteral("Neu"), r));
    }
    EXPECT_EQ(fileBytes(merged.filePath(QStringLiteral("Neu.was"))),
              fileBytes(single.filePath(QStringLiteral("Neu.was"))));
}

// Other currencies and characters Windows-1252 cannot hold stay unticked; a partly read statement
// ticks nothing; a refused write leaves the book as it was.
TEST(StatementMerge, WhatIsLeftUntickedAndARefusedWriteLeavesTheBook) {
    TempDataFolder dir;
    writeBook(dir, QStringLiteral("Haus"),
              {event(QStringLiteral("01.01.2026"), QStringLiteral("A"), QString(), 1)});
    Transaction usd = tx(QDate(2026, 1, 2), -500, QStringLiteral("US Shop"));
    usd.currency = QStringLiteral("USD");
    Statement st{{usd, tx(QDate(2026, 1, 3), -600, QStringLiteral("Łódź")),
                  tx(QDate(2026, 1, 4), -700, QStringLiteral("Gut"))},
                 QString(),
                 QStringLiteral("CAMT")};
    const QLocale de(QLocale::German, QLocale::Germany);
    // The book's currency is given as a sign here; it must count as EUR, or the last row would not
    // be ticked.
    Preparation prep = prepareImport(dir.folder(), QStringLiteral("Haus"), st, PlaceChoice::Empty, 2,
                                     QStringLiteral("€"), de);
    EXPECT_EQ(prep.rows[0].status, RowStatus::OtherCurrency);
    EXPECT_FALSE(prep.rows[0].ticked);
    EXPECT_FALSE(prep.rows[1].ticked);
    EXPECT_TRUE(prep.rows[2].ticked);
    prep.rows[1].ticked = true; // ticked by hand: still refused at the write
    int imported = 0, refused = 0;
    const QByteArray before = fileBytes(dir.filePath(QStringLiteral("Haus.was")));
    // A disk that takes no more bytes: the write fails with its reason, the book stays as it was.
    const std::optional<QString> failed = test::inChildWithWritesFailing([&] {
        int n = 0, r = 0;
        const storage::IoResult io =
            importRows(dir.folder(), QStringLiteral("Haus"), prep.rows, nullptr, &n, &r);
        return QStringLiteral("%1 %2 %3").arg(io.ok()).arg(n).arg(io.reason());
    });
    ASSERT_TRUE(failed);
    // The text reads as not ok, no record imported, then the reason. A failed write must report
    // zero even though a row was ready to go in.
    EXPECT_EQ(*failed, QStringLiteral("0 0 Die Datei „%1“ konnte nicht geschrieben werden.")
                           .arg(dir.filePath(QStringLiteral("Haus.was"))));
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("Haus.was"))), before);
    // The same rows are used again, now with a working disk. A refused row does not make the
    // import fail: it is counted, and the good one is written. The index may be null when the
    // caller keeps none.
    ASSERT_TRUE(importRows(dir.folder(), QStringLiteral("Haus"), prep.rows, nullptr, &imported, &refused));
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(refused, 1);
    // Without bookings in another currency the text has three lines and does not end in a line
    // break.
    EXPECT_EQ(importedText(imported, 0, refused),
              QStringLiteral("Importiert: 1\nSchon im Buch, ausgelassen: 0\nAbgewiesen: 1"));

    // An unknown book currency: the note, and nothing in any currency ticked.
    prep = prepareImport(dir.folder(), QStringLiteral("Haus"), st, PlaceChoice::Empty, 2,
                         QStringLiteral("DM"), de);
    // The preparation passes on the text of unknownCurrencyText, so the user learns why no row can
    // be chosen.
    EXPECT_EQ(prep.currencyNote, QStringLiteral("Die Währung des Buchs („DM“) ist keine bekannte Währung."));
    EXPECT_FALSE(prep.rows[2].ticked);

    // A statement can carry transactions and an error at once; the error is what marks it as only
    // partly read.
    st.error = QStringLiteral("XML-Fehler");
    prep = prepareImport(dir.folder(), QStringLiteral("Haus"), st, PlaceChoice::Empty, 2,
                         QStringLiteral("EUR"), de);
    for (const ImportRow& row : prep.rows) {
        EXPECT_FALSE(row.ticked);
    }
}
