/*
 * Covers the way from what is typed into the search dialog to a criterion that matchEvent can use,
 * and the category list offered for choosing. buildSearch either reports a problem with the input
 * or delivers a normalised value, and one test carries such results on into the match. The chooser
 * test works on small books in a temporary folder instead.
 */
#include "core/events/categorychoice.h"
#include "core/events/eventsearch.h"
#include "core/events/searchinput.h"
#include "events_test_support.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace chronik;
using chronik::eventstest::E;
using K = events::SearchKind;
using Problem = events::SearchInputProblem;

namespace {

// Puts the value into the one input field that belongs to the kind and leaves the others as an
// untouched dialog has them, with dates as the bare mask of blanks and points. The test kind <=
// K::Wo relies on the text kinds coming first in the enumeration, up to Wo.
events::BuiltSearch build(K kind, const QString& value, const char* op = "  >=") {
    events::SearchInput in;
    in.kind = kind;
    in.opText = QString::fromLatin1(op);
    in.text = kind <= K::Wo ? value : QString();
    in.amount = kind == K::Summe ? value : QString();
    in.wann = kind == K::Wann ? value : QStringLiteral("  .  .    ");
    in.termin = kind == K::Termin ? value : QStringLiteral("  .  .    ");
    return events::buildSearch(in, eventstest::german());
}

TEST(SearchInput, TheCriterionTheDialogBuilds) {
    struct Case {
        K kind;
        const char* typed;
        Problem problem;
        const char* value;
    };
    // Accepted amounts come out with a comma, two decimals and no grouping, so "1.000" becomes
    // "1000,00". A date fails both when the day doesn't exist, as 31.02., and when the year is
    // incomplete. Blanks count as missing for Rubrik but are a usable value for Ereignis.
    const Case cases[] = {
        {K::Summe, "-100", Problem::None, "-100,00"},
        {K::Summe, "1000", Problem::None, "1000,00"},
        {K::Summe, "1.000", Problem::None, "1000,00"},
        {K::Summe, " - 12,5 ", Problem::None, "-12,50"},
        {K::Summe, "", Problem::Missing, ""},
        {K::Summe, "12-", Problem::BadAmount, ""},
        {K::Summe, "1,2,3", Problem::BadAmount, ""},
        {K::Wann, "  .  .    ", Problem::Missing, ""},
        {K::Wann, "31.02.2024", Problem::BadDate, ""},
        {K::Termin, "03.05.20  ", Problem::BadDate, ""},
        {K::Termin, "03.05.2024", Problem::None, "03.05.2024"},
        {K::Rubrik, " ", Problem::Missing, ""},
        {K::Rubrik, "", Problem::Missing, ""},
        {K::Ereignis, "  ", Problem::None, "  "},
    };
    for (const Case& c : cases) {
        const events::BuiltSearch b = build(c.kind, QString::fromUtf8(c.typed));
        EXPECT_EQ(b.problem, c.problem) << c.typed;
        if (c.problem == Problem::None) {
            EXPECT_EQ(b.criterion.value, QString::fromUtf8(c.value)) << c.typed;
            EXPECT_EQ(b.criterion.kind, c.kind);
        }
    }
    // Long text is cut to 80 characters instead of being reported as a problem.
    EXPECT_EQ(build(K::Wo, QString(100, QChar('x'))).criterion.value.size(), 80);
    EXPECT_EQ(build(K::Summe, QStringLiteral("5"), "  <=").criterion.op, events::SearchOp::LessEqual);
}

// Typing -100 with "<=" finds the expense of 150, which counts as -150, and not the income of 150.
// The grouped "1.000" matches an income of 1000 only because buildSearch has rewritten it; given
// to matchEvent as typed, it would stop the search.
TEST(SearchInput, ANegativeAmountFindsExpensesThroughTheMatch) {
    const events::BuiltSearch b = build(K::Summe, QStringLiteral("-100"), "  <=");
    ASSERT_TRUE(b.ok());
    const storage::EventLeading expense = eventstest::eventRecord(E{"", "", "", "", 150, 0}).leading();
    const storage::EventLeading income = eventstest::eventRecord(E{"", "", "", "", 0, 150}).leading();
    EXPECT_EQ(events::matchEvent(b.criterion, expense, eventstest::german()), events::SearchMatch::Yes);
    EXPECT_EQ(events::matchEvent(b.criterion, income, eventstest::german()), events::SearchMatch::No);
    const events::BuiltSearch grouped = build(K::Summe, QStringLiteral("1.000"), "  =");
    EXPECT_EQ(events::matchEvent(grouped.criterion,
                                 eventstest::eventRecord(E{"", "", "", "", 0, 1000}).leading(),
                                 eventstest::german()),
              events::SearchMatch::Yes);
}

// Eight records give four categories: "haus" stands for HAUS too and "Auto" for auto, the empty
// and the blank one drop out, and "Auto " with its trailing blank stays separate.
TEST(ChooserCategories, DistinctSortedFirstSpellingNoEmpties) {
    test::TempDataFolder dir;
    eventstest::writeBook(dir, QStringLiteral("Haus"),
                          {E{"haus"}, E{"Auto"}, E{""}, E{" "}, E{"HAUS"}, E{"Auto "}, E{"Zoo"}, E{"auto"}});
    const events::ChooserCategories c =
        events::chooserCategories(dir.folder(), QStringLiteral("Haus"), eventstest::german());
    EXPECT_TRUE(c.io);
    EXPECT_EQ(c.categories, (QStringList{"Auto", "Auto ", "haus", "Zoo"}));

    // A book whose records have no usable category and a book that doesn't exist both end in an
    // empty list.
    eventstest::writeBook(dir, QStringLiteral("Leer"), {E{""}, E{" "}});
    EXPECT_TRUE(events::chooserCategories(dir.folder(), QStringLiteral("Leer"), eventstest::german())
                    .categories.isEmpty());
    EXPECT_TRUE(events::chooserCategories(dir.folder(), QStringLiteral("Fehlt"), eventstest::german())
                    .categories.isEmpty());
}

} // namespace
