/*
 * Covers the way from the texts of the input form to a stored event record. Most tests start from
 * one valid input, change a field or two and pass it to buildEvent, which returns either a
 * finished record or the first problem found. Amounts and descriptions also have conversions of
 * their own that are checked directly, and some records are encoded so that the stored bytes can
 * be compared at fixed offsets. The last test turns problems into the messages shown to the user.
 * All number texts are read with the German locale.
 */
#include "core/events/eventinput.h"
#include "events_test_support.h"

#include <gtest/gtest.h>

using namespace chronik;

namespace {

// An empty expected value means that the text is refused. That is different from 0.0, which an
// empty or blank field gives.
struct AmountCase {
    const char* text;
    std::optional<double> expected;
    friend void PrintTo(const AmountCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class AmountText : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountText, ConvertsAsStored) {
    const AmountCase& c = GetParam();
    const std::optional<double> v = events::amountOfText(QString::fromUtf8(c.text), eventstest::german());
    // Compares whether there is a value at all before the value itself. The ASSERT ends the test
    // on a mismatch, so c.expected is never dereferenced while empty.
    ASSERT_EQ(v.has_value(), c.expected.has_value());
    if (v) {
        EXPECT_DOUBLE_EQ(*v, *c.expected);
    }
}

// The last case shows the order of steps: the text is cut to 25 characters before blanks are
// dropped. The 5 lies past the cut, so the result is 1; dropping the blanks first would have given
// 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountText,
    ::testing::Values(AmountCase{"", 0.0}, AmountCase{"   ", 0.0}, AmountCase{"12,50", 12.5},
                      AmountCase{"1 234 567,89", 1234567.89},                 // blanks between digit groups
                      AmountCase{" 7 ", 7.0}, AmountCase{"1.234,50", 1234.5}, // the editor's grouped display
                      AmountCase{"-3,25", 3.25},         // the radio buttons give the sign
                      AmountCase{"12.50", std::nullopt}, // no German number
                      AmountCase{"zwölf", std::nullopt}, AmountCase{"1,2,3", std::nullopt},
                      // only the first 25 characters count: the rest would make it no number
                      AmountCase{"1234567890123456789012345xyz", 1234567890123456789012345.0},
                      AmountCase{"1                        5", 1.0}));

// The common starting point: it builds without a problem, so a test that changes one field knows
// that the outcome comes from that change.
events::EventInput filledInput() {
    events::EventInput in;
    in.rubrik = QStringLiteral("Haus");
    in.ereignis = QStringLiteral("Dach");
    in.wo = QStringLiteral("Kiel");
    in.wann = QStringLiteral("03.05.2024");
    in.betrag = QStringLiteral("1 250,75");
    // An unfilled date field is the mask with its dots and blanks, not an empty string.
    in.termin = QStringLiteral("  .  .    ");
    in.vorlauf = QStringLiteral("3");
    in.beschreibung = QStringLiteral("Zeile 1\nZeile 2");
    return in;
}

TEST(BuildEvent, FillsEveryFieldAndPutsTheAmountInTheCheckedField) {
    events::EventInput in = filledInput();
    events::BuiltEvent b = events::buildEvent(in, eventstest::german());
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.record.Rubrik, QStringLiteral("Haus"));
    EXPECT_EQ(b.record.Ereignis, QStringLiteral("Dach"));
    EXPECT_EQ(b.record.Wo, QStringLiteral("Kiel"));
    EXPECT_EQ(b.record.Wann, QStringLiteral("03.05.2024"));
    EXPECT_EQ(b.record.Termin, QStringLiteral("  .  .    "));
    EXPECT_EQ(b.record.Vorlauf, 3);
    // The flag einnahmen was not set, so the amount counts as an expense. The other field is 0,
    // and a record never carries the amount twice.
    EXPECT_DOUBLE_EQ(b.record.Ausgaben, 1250.75);
    EXPECT_DOUBLE_EQ(b.record.Einnahmen, 0.0);
    // The form separates lines with \n, while the record stores \r\n.
    EXPECT_EQ(b.record.Beschreibung, QStringLiteral("Zeile 1\r\nZeile 2"));

    in.einnahmen = true;
    b = events::buildEvent(in, eventstest::german());
    ASSERT_TRUE(b.ok());
    EXPECT_DOUBLE_EQ(b.record.Ausgaben, 0.0);
    EXPECT_DOUBLE_EQ(b.record.Einnahmen, 1250.75);

    in.einnahmen = false;
    // An empty amount is allowed and is stored as 0 in both fields.
    in.betrag.clear();
    b = events::buildEvent(in, eventstest::german());
    ASSERT_TRUE(b.ok());
    EXPECT_DOUBLE_EQ(b.record.Ausgaben, 0.0);
    EXPECT_DOUBLE_EQ(b.record.Einnahmen, 0.0);
}

// Too long a text is no problem to report; it is shortened without notice. The limits are 20
// characters for the category, 30 for event and place, 10 for the date and 10000 for the
// description.
TEST(BuildEvent, CutsTextsToTheirFields) {
    events::EventInput in = filledInput();
    in.rubrik = QString(25, QChar('r'));
    in.ereignis = QString(40, QChar('e'));
    in.wo = QString(31, QChar('w'));
    // The date is checked after the cut: its first 10 characters form a real day, so the build
    // succeeds in spite of the extra word.
    in.wann = QStringLiteral("03.05.2024 extra");
    in.beschreibung = QString(12000, QChar('x'));
    const events::BuiltEvent b = events::buildEvent(in, eventstest::german());
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.record.Rubrik, QString(20, QChar('r')));
    EXPECT_EQ(b.record.Ereignis, QString(30, QChar('e')));
    EXPECT_EQ(b.record.Wo, QString(30, QChar('w')));
    EXPECT_EQ(b.record.Wann, QStringLiteral("03.05.2024"));
    EXPECT_EQ(b.record.Beschreibung, QString(10000, QChar('x')));
    // And so it is stored: the first 10000 characters, then the 0 byte.
    const QByteArray bytes = b.record.encode();
    // Stops here when the size is wrong, because the lines below read at fixed offsets and at()
    // must not go past the end.
    ASSERT_EQ(bytes.size(), storage::EventRecord::kSize);
    EXPECT_EQ(bytes.mid(548, 10000), QByteArray(10000, 'x'));
    EXPECT_EQ(bytes.at(548 + 10000), '\0');
}

// Bytes that no input field fills have to be 0, so that the same input gives the same record and
// nothing left over in memory reaches the file.
TEST(BuildEvent, NewRecordHasItsReservedFieldsEmpty) {
    const QByteArray bytes = events::buildEvent(filledInput(), eventstest::german()).record.encode();
    for (int offset : {31, 62, 145, 176, 257}) {
        EXPECT_EQ(bytes.at(offset), '\0') << "reserved text at " << offset;
    }
    EXPECT_EQ(bytes.mid(224, 11), QByteArray(11, '\0'));
    EXPECT_EQ(bytes.mid(268, 264), QByteArray(264, '\0'));
    // This gap runs from 536 to 547 and ends right before the description, which starts at 548.
    EXPECT_EQ(bytes.mid(536, 12), QByteArray(12, '\0'));
}

TEST(BuildEvent, DescriptionOfOnlyBlanksIsEmptyOneAfterALineBreakIsKept) {
    EXPECT_EQ(events::descriptionOfText(QStringLiteral(" ")), QString());
    EXPECT_EQ(events::descriptionOfText(QString()), QString());
    // Line breaks count as blanks when the whole text is judged, so breaks and spaces alone make
    // an empty description.
    EXPECT_EQ(events::descriptionOfText(QStringLiteral("\n  \n")), QString());
    // Text follows here, so nothing is trimmed and the leading line break is stored.
    EXPECT_EQ(events::descriptionOfText(QStringLiteral("\nText")), QStringLiteral("\r\nText"));
    // A \r\n that is already there stays as it is and does not become \r\r\n; only the lone \n is
    // extended.
    EXPECT_EQ(events::descriptionOfText(QStringLiteral("a\r\nb\nc")), QStringLiteral("a\r\nb\r\nc"));
}

struct ProblemCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing and
    // convert to it.
    void (*change)(events::EventInput&);
    events::InputProblem problem;
    friend void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }
};

class BuildProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(BuildProblems, StopBeforeARecordIsBuilt) {
    // Each case gets a fresh input, so changes cannot add up from one case to the next.
    events::EventInput in = filledInput();
    GetParam().change(in);
    EXPECT_EQ(events::buildEvent(in, eventstest::german()).problem, GetParam().problem);
}

// The table also fixes the order of the checks: required fields first, then the dates, then the
// amount. A single blank as event name counts as filled, unlike an empty one. 3000000000 is a
// whole number but exceeds the 32-bit limit of 2147483647 and is refused, while empty lead days
// are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildProblems,
    ::testing::Values(
        ProblemCase{"NoEventName", [](events::EventInput& in) { in.ereignis.clear(); },
                    events::InputProblem::RequiredFieldsMissing},
        ProblemCase{"BlankDate", [](events::EventInput& in) { in.wann = QStringLiteral("  .  .    "); },
                    events::InputProblem::RequiredFieldsMissing},
        ProblemCase{"BlankDateBeatsBadAmount",
                    [](events::EventInput& in) {
                        // Two faults at once: the blank date is reported and the bad amount is
                        // not, so the user sees one message at a time.
                        in.wann = QStringLiteral("  .  .    ");
                        in.betrag = QStringLiteral("x");
                    },
                    events::InputProblem::RequiredFieldsMissing},
        ProblemCase{"OnlyTheDayTyped", [](events::EventInput& in) { in.wann = QStringLiteral("1 .  .    "); },
                    events::InputProblem::WannNoDay},
        ProblemCase{"NoSuchDay", [](events::EventInput& in) { in.wann = QStringLiteral("31.02.2026"); },
                    events::InputProblem::WannNoDay},
        ProblemCase{"NoLeapDay", [](events::EventInput& in) { in.wann = QStringLiteral("29.02.2025"); },
                    events::InputProblem::WannNoDay},
        ProblemCase{"LeapDay", [](events::EventInput& in) { in.wann = QStringLiteral("29.02.2024"); },
                    events::InputProblem::None},
        ProblemCase{"ReminderNoSuchDay",
                    [](events::EventInput& in) { in.termin = QStringLiteral("30.02.2024"); },
                    events::InputProblem::TerminNoDay},
        ProblemCase{"ReminderBlank", [](events::EventInput& in) { in.termin = QStringLiteral("  .  .    "); },
                    events::InputProblem::None},
        ProblemCase{"NoDayBeatsBadAmount",
                    [](events::EventInput& in) {
                        // January has 31 days, so the date fails, and it does so before the amount
                        // is looked at.
                        in.wann = QStringLiteral("32.01.2024");
                        in.betrag = QStringLiteral("x");
                    },
                    events::InputProblem::WannNoDay},
        ProblemCase{"BlankEventName", [](events::EventInput& in) { in.ereignis = QStringLiteral(" "); },
                    events::InputProblem::None},
        ProblemCase{"AmountNoNumber", [](events::EventInput& in) { in.betrag = QStringLiteral("12x"); },
                    events::InputProblem::AmountInvalid},
        ProblemCase{"LeadDaysNoNumber", [](events::EventInput& in) { in.vorlauf = QStringLiteral("drei"); },
                    events::InputProblem::LeadDaysInvalid},
        ProblemCase{"LeadDaysTooBig",
                    [](events::EventInput& in) { in.vorlauf = QStringLiteral("3000000000"); },
                    events::InputProblem::LeadDaysInvalid},
        ProblemCase{"LeadDaysEmpty", [](events::EventInput& in) { in.vorlauf.clear(); },
                    events::InputProblem::None}));

TEST(BuildEvent, MessagesNameTheField) {
    EXPECT_EQ(events::problemMessage(events::InputProblem::RequiredFieldsMissing, eventstest::german()),
              QStringLiteral("           Zum abspeichern der Daten müssen wenigstens die Felder          \n"
                             ">Ereignis< und >Wann fand das Ereignis statt?> einen Wert aufweisen.      "));
    EXPECT_EQ(events::problemMessage(events::InputProblem::AmountInvalid, eventstest::german()),
              QStringLiteral("  Der Betrag im Feld >Kosten für das Ereignis ?\?< ist keine gültige Zahl.  \n"
                             "  Bitte geben Sie den Betrag zum Beispiel als 1.234,50 ein.  \n"
                             "  Der Datensatz wurde nicht gespeichert.  "));
    events::EventInput in = filledInput();
    // April has 30 days. The faulty date is in the reminder field, and the message quotes it by
    // way of badDate, which buildEvent fills in.
    in.termin = QStringLiteral("31.04.2024");
    const events::BuiltEvent built = events::buildEvent(in, eventstest::german());
    EXPECT_EQ(
        events::problemMessage(built.problem, eventstest::german(), built.badDate),
        QStringLiteral("\n  Das Datum 31.04.2024 gibt es nicht.  \n  Bitte korrigieren Sie das Datum.  \n"));
    EXPECT_EQ(events::problemMessage(events::InputProblem::LeadDaysInvalid, eventstest::german()),
              QStringLiteral("  Das Feld >Anz. Tage Terminvorlauf< enthält keine ganze Zahl.  \n"
                             "  Der Datensatz wurde nicht gespeichert.  "));
}

} // namespace
