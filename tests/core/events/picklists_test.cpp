/*
 * Checks the de-duplicated value lists offered for categories, events and places, from a single
 * PickList up to the EventPickLists that fill sets of them from an event book. One fill feeds the
 * capture, editor and search sets plus a separate copy of the categories for totals, and the sets
 * differ in what they sort. The lists are kept between fills as long as the book is unchanged, so
 * several tests depend on how often fill ran before and on which calls surround a write.
 */
#include "core/events/picklists.h"
#include "core/storage/eventbook.h"
#include "events_test_support.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace chronik;
using chronik::eventstest::E;

namespace {

QStringList items(const events::PickList& l) {
    return l.items();
}

// The result of add tells whether the value was new. Letter case is ignored, umlauts included, so
// "HÄUSER" is refused after "Häuser", but blanks count: "Haus " stands beside "Haus".
TEST(PickList, TakesNeitherEmptyNorSingleBlankAndKeepsTheFirstSpelling) {
    events::PickList list;
    EXPECT_FALSE(list.add(QString()));
    EXPECT_FALSE(list.add(QStringLiteral(" ")));
    EXPECT_TRUE(list.add(QStringLiteral("  "))); // two blanks are a value
    EXPECT_TRUE(list.add(QStringLiteral("Haus")));
    EXPECT_FALSE(list.add(QStringLiteral("HAUS")));
    EXPECT_FALSE(list.add(QStringLiteral("haus")));
    EXPECT_TRUE(list.add(QStringLiteral("Häuser")));
    EXPECT_FALSE(list.add(QStringLiteral("HÄUSER")));
    EXPECT_TRUE(list.add(QStringLiteral("Haus "))); // not the same text
    EXPECT_EQ(items(list), (QStringList{"  ", "Haus", "Häuser", "Haus "}));
}

// Until sort is called, values stay in the order they were added. From then on add puts each one
// in its sorted place, with "Ärzte" ahead of "auto" rather than behind "Zoo". Clearing removes the
// values but not this mode, which is why Zoo, Bank comes out as Bank, Zoo.
TEST(PickList, StaysSortedOnceSortedAlsoAfterClear) {
    events::PickList list;
    list.add(QStringLiteral("Zoo"));
    list.add(QStringLiteral("auto"));
    list.add(QStringLiteral("Bank"));
    EXPECT_EQ(items(list), (QStringList{"Zoo", "auto", "Bank"}));
    list.sort();
    EXPECT_EQ(items(list), (QStringList{"auto", "Bank", "Zoo"}));
    list.add(QStringLiteral("Ärzte"));
    list.add(QStringLiteral("Mode"));
    EXPECT_EQ(items(list), (QStringList{"Ärzte", "auto", "Bank", "Mode", "Zoo"}));
    list.clear();
    list.add(QStringLiteral("Zoo"));
    list.add(QStringLiteral("Bank"));
    EXPECT_EQ(items(list), (QStringList{"Bank", "Zoo"}));
}

class PickListFill : public ::testing::Test {
protected:
    // The third record repeats the first in lower case and the fourth holds nothing but blanks or
    // empty text, so six records yield three categories: Wasser, Auto and Bank. The dates rise
    // from 01.02. to 07.02.2023; the write cases further down rely on that to land at the end or
    // in the middle.
    void SetUp() override {
        eventstest::writeBook(dir, QStringLiteral("Haus"),
                              {
                                  E{"Wasser", "Rohrbruch", "Keller", "01.02.2023"},
                                  E{"Auto", "TÜV", "Werkstatt", "03.02.2023"},
                                  E{"wasser", "rohrbruch", "keller", "04.02.2023"},
                                  E{" ", "", " ", "05.02.2023"},
                                  E{"Bank", "Abbuchung", "Online", "06.02.2023"},
                                  E{"Auto", "Inspektion", "Werkstatt", "07.02.2023"},
                              });
    }
    test::TempDataFolder dir;
    events::EventPickLists lists;
};

// In the capture set only the categories are sorted. Its events follow the file: Rohrbruch, TÜV,
// then the lower-case repeat and the empty text are passed over, then Abbuchung and Inspektion.
TEST_F(PickListFill, SortsCategoriesAndKeepsFileOrderForEventsAndPlaces) {
    ASSERT_TRUE(lists.fill(dir.folder(), QStringLiteral("Haus")));
    EXPECT_EQ(items(lists.capture.rubriken), (QStringList{"Auto", "Bank", "Wasser"}));
    EXPECT_EQ(items(lists.capture.ereignisse), (QStringList{"Rohrbruch", "TÜV", "Abbuchung", "Inspektion"}));
    EXPECT_EQ(items(lists.capture.orte), (QStringList{"Keller", "Werkstatt", "Online"}));
    // The editor keeps all three in file order, the search sorts all three.
    EXPECT_EQ(items(lists.editor.rubriken), (QStringList{"Wasser", "Auto", "Bank"}));
    EXPECT_EQ(items(lists.search.ereignisse), (QStringList{"Abbuchung", "Inspektion", "Rohrbruch", "TÜV"}));
    EXPECT_EQ(items(lists.search.orte), (QStringList{"Keller", "Online", "Werkstatt"}));
}

// The order of totalsCategories depends on the number of fills, even though the second one finds
// the book unchanged. A comparison of two EventPickLists therefore has to bring both past their
// second fill.
TEST_F(PickListFill, TotalsCopyIsInFileOrderOnTheFirstFillAndSortedFromTheSecondOn) {
    ASSERT_TRUE(lists.fill(dir.folder(), QStringLiteral("Haus")));
    EXPECT_EQ(lists.totalsCategories, (QStringList{"Wasser", "Auto", "Bank"}));
    ASSERT_TRUE(lists.fill(dir.folder(), QStringLiteral("Haus")));
    EXPECT_EQ(lists.totalsCategories, (QStringList{"Auto", "Bank", "Wasser"}));
    EXPECT_EQ(items(lists.capture.rubriken), (QStringList{"Auto", "Bank", "Wasser"}));
}

// The lists as a dialog shows them, for comparing a kept fill with a refill.
QStringList shown(const events::EventPickLists& l) {
    QStringList out;
    // Gives nine joined strings, three lists for each of three sets, and the totals categories as
    // the tenth. Joining keeps the order, so two results are equal only if the sorting agrees as
    // well as the values.
    for (const events::PickListSet* set : {&l.capture, &l.editor, &l.search}) {
        for (const events::PickList* list : {&set->rubriken, &set->ereignisse, &set->orte}) {
            out << list->items().join(u'|');
        }
    }
    out << l.totalsCategories.join(u'|');
    return out;
}

// A second fill of an unchanged book reads nothing and gives what a refill gives. An own append
// at the end keeps the lists (with the new values added as a refill adds them); an insert in the
// middle, a change, a delete, an append by another program and another book drop them.
TEST_F(PickListFill, KeptWhileTheBookIsUnchangedAndDroppedByOtherWrites) {
    const QString book = QStringLiteral("Haus");
    // The reference comes from a new object that has nothing kept and so has to read the book. It
    // uses EXPECT_TRUE because the ASSERT macros return without a value, which a lambda returning
    // a QStringList can't do.
    const auto refill = [&](const QString& name) {
        events::EventPickLists fresh;
        EXPECT_TRUE(fresh.fill(dir.folder(), name));
        EXPECT_TRUE(fresh.fill(dir.folder(), name)); // a later open: the categories sorted
        return shown(fresh);
    };
    ASSERT_TRUE(lists.fill(dir.folder(), book));
    EXPECT_TRUE(lists.lastFillRead());
    ASSERT_TRUE(lists.fill(dir.folder(), book));
    EXPECT_FALSE(lists.lastFillRead());
    EXPECT_EQ(shown(lists), refill(book));

    const auto record = [](const char* rubrik, const char* ereignis, const char* wo, const char* wann) {
        storage::EventRecord r;
        r.Rubrik = QString::fromUtf8(rubrik);
        r.Ereignis = QString::fromUtf8(ereignis);
        r.Wo = QString::fromUtf8(wo);
        r.Wann = QString::fromUtf8(wann);
        return r;
    };
    // The field kept says whether the lists should survive the write, that is, whether the next
    // fill should get by without reading.
    struct Case {
        const char* what;
        std::function<void()> write;
        bool kept;
    };
    // The cases run in this order on the same book and the same lists, each starting from what the
    // one before left behind. Moving or removing one changes the records the later ones work on.
    const Case cases[] = {
        {"own append at the end",
         [&] {
             // Whether the lists match the book has to be asked before the insert, since the
             // insert changes the book. That answer and the number returned in n then go to saved,
             // together with the new values.
             const bool fresh = lists.fresh(dir.folder(), book);
             const storage::EventRecord r = record("Garten", "Rasen", "Hof", "09.02.2023");
             qint64 n = 0;
             ASSERT_TRUE(storage::ereignis_einfuegen(dir.folder(), book, r, &n));
             lists.saved(dir.folder(), book, fresh, n, r.Rubrik, r.Ereignis, r.Wo);
         },
         true},
        {"own insert in the middle",
         [&] {
             // Dated 02.02.2023, the record belongs between those of 01.02. and 03.02. The calls
             // are the same as for the append, so the position alone makes the difference.
             const bool fresh = lists.fresh(dir.folder(), book);
             const storage::EventRecord r = record("Dach", "Ziegel", "Giebel", "02.02.2023");
             qint64 n = 0;
             ASSERT_TRUE(storage::ereignis_einfuegen(dir.folder(), book, r, &n));
             lists.saved(dir.folder(), book, fresh, n, r.Rubrik, r.Ereignis, r.Wo);
         },
         false},
        {"change",
         [&] {
             ASSERT_TRUE(storage::ereignis_aendern(dir.folder(), book, 1,
                                                   record("Keller", "Pumpe", "Schacht", "01.02.2023")));
         },
         false},
        {"delete", [&] { ASSERT_TRUE(storage::ereignis_loeschen(dir.folder(), book, 2)); }, false},
        {"append by another program",
         [&] {
             // This is the same storage call as in the first case, and 10.02.2023 also belongs at
             // the end. Leaving out fresh and saved is what makes it look like a foreign write:
             // the lists are never told of it.
             ASSERT_TRUE(storage::ereignis_einfuegen(dir.folder(), book,
                                                     record("Zaun", "Latte", "Weg", "10.02.2023")));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(lists.fill(dir.folder(), book));
        // A failing ASSERT_TRUE inside write leaves only that lambda, so the loop still goes on to
        // the checks below; the trace names the case.
        c.write();
        ASSERT_TRUE(lists.fill(dir.folder(), book));
        EXPECT_EQ(lists.lastFillRead(), !c.kept);
        // Checked for kept and dropped lists alike: skipping the read must not show in the values
        // or in their order.
        EXPECT_EQ(shown(lists), refill(book));
    }
    // Garten came in with the first case through saved, and it has to survive the later rereads
    // because its record is still in the book.
    EXPECT_TRUE(items(lists.capture.rubriken).contains(QStringLiteral("Garten")));

    // Another book is read, and the first one again after it.
    eventstest::writeBook(dir, QStringLiteral("Auto"), {E{"Reifen", "Wechsel", "Werkstatt", "01.03.2023"}});
    // The lists serve one book at a time. Filling from Auto replaces what was held for Haus, so
    // going back to Haus reads again although nothing wrote to it in between.
    ASSERT_TRUE(lists.fill(dir.folder(), QStringLiteral("Auto")));
    EXPECT_TRUE(lists.lastFillRead());
    EXPECT_EQ(shown(lists), refill(QStringLiteral("Auto")));
    ASSERT_TRUE(lists.fill(dir.folder(), book));
    EXPECT_TRUE(lists.lastFillRead());
}

TEST_F(PickListFill, MissingBookEmptiesTheLists) {
    ASSERT_TRUE(lists.fill(dir.folder(), QStringLiteral("Haus")));
    // A missing book is no failure for fill: it returns true and leaves empty lists, so values of
    // the previous book don't linger.
    ASSERT_TRUE(lists.fill(dir.folder(), QStringLiteral("Fehlt")));
    EXPECT_TRUE(items(lists.capture.rubriken).isEmpty());
    EXPECT_TRUE(items(lists.editor.orte).isEmpty());
    EXPECT_TRUE(lists.totalsCategories.isEmpty());
}

} // namespace

namespace {

// A value is present exactly when QString's case-insensitive comparison finds it: the look-up by
// case folding must not disagree with it on any letter.
TEST(PickListLookUp, AgreesWithTheCaseInsensitiveComparison) {
    const QStringList stored{QStringLiteral("Äpfel"), QStringLiteral("Straße"), QStringLiteral("ǅemal"),
                             QStringLiteral("İzmir"), QStringLiteral("ſonne"),  QStringLiteral("Ωmega")};
    const QStringList asked{QStringLiteral("äPFEL"), QStringLiteral("STRASSE"), QStringLiteral("straße"),
                            QStringLiteral("ǆemal"), QStringLiteral("Ǆemal"),   QStringLiteral("izmir"),
                            QStringLiteral("i̇zmir"), QStringLiteral("Sonne"),   QStringLiteral("ωMEGA"),
                            QStringLiteral("Apfel")};
    events::PickList list;
    for (const QString& s : stored) {
        ASSERT_TRUE(list.add(s));
    }
    for (const QString& a : asked) {
        // The comparison looks at stored alone, while add puts unmatched words from asked into the
        // list. Two asked words that equal each other but nothing in stored would therefore fail
        // on the second one.
        const bool compared = std::any_of(stored.cbegin(), stored.cend(), [&](const QString& s) {
            return s.compare(a, Qt::CaseInsensitive) == 0;
        });
        EXPECT_EQ(list.contains(a), compared) << a.toStdString();
        EXPECT_EQ(list.add(a), !compared) << a.toStdString();
    }
}

} // namespace
