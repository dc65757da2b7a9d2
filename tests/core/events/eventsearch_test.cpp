/*
 * Checks matchEvent against a table in which each row pairs one search criterion with one event
 * record and names the answer expected: Yes, No or Stop. The operator text of a row goes through
 * searchOpOfText first, then the filled criterion meets the leading part of the record under the
 * German locale. Text, amount and date searches share the one test body, so a new rule needs a new
 * row and no new code.
 */
#include "core/events/eventsearch.h"
#include "events_test_support.h"

#include <gtest/gtest.h>

using namespace chronik;
using chronik::eventstest::E;

namespace {

struct SearchCase {
    const char* name;
    events::SearchKind kind;
    // Operator as text with its two leading blanks, for instance "  >="; the text kinds leave it
    // empty.
    const char* op;
    const char* value;
    bool exact;
    E rec;
    events::SearchMatch expected;
    // gtest finds this friend through argument-dependent lookup and prints the row's name when a
    // case fails; without it the struct would appear as raw bytes.
    friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, MatchesOneRecord) {
    const SearchCase& c = GetParam();
    events::SearchCriterion crit;
    crit.kind = c.kind;
    crit.op = events::searchOpOfText(QString::fromUtf8(c.op));
    crit.value = QString::fromUtf8(c.value);
    crit.exact = c.exact;
    EXPECT_EQ(events::matchEvent(crit, eventstest::eventRecord(c.rec).leading(), eventstest::german()),
              c.expected);
}

using K = events::SearchKind;
using M = events::SearchMatch;
// The two numbers in E are expense, then income, and an expense counts as negative. So 150,0
// stands for -150: it fails ">= 100", passes "<= 100" and passes "<= -100". Stop is expected where
// the search value itself can't be used, such as "1.000" or "3.5.", while a record without a
// reminder date is just a No.
INSTANTIATE_TEST_SUITE_P(
    Cases, Search,
    ::testing::Values(
        SearchCase{"ContainsAnyCase", K::Rubrik, "", "aus", false, E{"Gartenhaus"}, M::Yes},
        SearchCase{"ExactIgnoresCaseAndBlanks", K::Rubrik, "", " haus ", true, E{"HAUS  "}, M::Yes},
        SearchCase{"ExactNotContained", K::Rubrik, "", "haus", true, E{"Gartenhaus"}, M::No},
        SearchCase{"UmlautNotFolded", K::Ereignis, "", "ärger", false, E{"", "Ärger"}, M::No},
        SearchCase{"EmptyMatchesNothing", K::Wo, "", "  ", false, E{"", "", "Kiel"}, M::No},
        SearchCase{"EmptyExactMatchesEmpty", K::Wo, "", "  ", true, E{"", "", ""}, M::Yes},
        SearchCase{"IncomeAtLeast", K::Summe, "  >=", "100", false, E{"", "", "", "", 0, 150}, M::Yes},
        SearchCase{"ExpenseNotForPositive", K::Summe, "  >=", "100", false, E{"", "", "", "", 150, 0}, M::No},
        SearchCase{"AtMostPositiveListsExpenses", K::Summe, "  <=", "100", false, E{"", "", "", "", 150, 0},
                   M::Yes},
        SearchCase{"ExpenseAtLeast", K::Summe, "  <=", "-100", false, E{"", "", "", "", 150, 0}, M::Yes},
        SearchCase{"ZeroListsAll", K::Summe, "  =", "0", false, E{"", "", "", "", 150, 0}, M::Yes},
        SearchCase{"GroupedAmountStops", K::Summe, "  =", "1.000", false, E{}, M::Stop},
        SearchCase{"SameDay", K::Wann, "  =", "03.05.2024", false, E{"", "", "", "03.05.2024"}, M::Yes},
        SearchCase{"NoReminderNeverDue", K::Termin, "  <=", "03.05.2024", false, E{}, M::No},
        SearchCase{"ReminderDue", K::Termin, "  <=", "03.05.2024", false,
                   E{"", "", "", "", 0, 0, "02.05.2024"}, M::Yes},
        SearchCase{"BadSearchDateStops", K::Wann, "  >=", "3.5.", false, E{"", "", "", "03.05.2024"},
                   M::Stop}));

} // namespace
