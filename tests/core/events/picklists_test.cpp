#include "core/events/picklists.h"
#include "events_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace chronik;
using chronik::eventstest::E;

namespace {

QStringList items(const events::PickList& l) {
    return l.items();
}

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

TEST_F(PickListFill, TotalsCopyIsInFileOrderOnTheFirstFillAndSortedFromTheSecondOn) {
    ASSERT_TRUE(lists.fill(dir.folder(), QStringLiteral("Haus")));
    EXPECT_EQ(lists.totalsCategories, (QStringList{"Wasser", "Auto", "Bank"}));
    ASSERT_TRUE(lists.fill(dir.folder(), QStringLiteral("Haus")));
    EXPECT_EQ(lists.totalsCategories, (QStringList{"Auto", "Bank", "Wasser"}));
    EXPECT_EQ(items(lists.capture.rubriken), (QStringList{"Auto", "Bank", "Wasser"}));
}

TEST_F(PickListFill, MissingBookEmptiesTheLists) {
    ASSERT_TRUE(lists.fill(dir.folder(), QStringLiteral("Haus")));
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
        const bool compared = std::any_of(stored.cbegin(), stored.cend(), [&](const QString& s) {
            return s.compare(a, Qt::CaseInsensitive) == 0;
        });
        EXPECT_EQ(list.contains(a), compared) << a.toStdString();
        EXPECT_EQ(list.add(a), !compared) << a.toStdString();
    }
}

} // namespace
