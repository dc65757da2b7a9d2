// The words of Weckling's desktop notification.
#include "core/reminder/duenotification.h"

#include <gtest/gtest.h>

using chronik::reminder::DueEntry;

namespace {

// Takes the literals as UTF-8 because they hold umlauts. The owner's first name comes before the
// surname, and an empty string stands for a part that is missing.
DueEntry reminder(const char* ereignis, const char* rubrik, const char* vorname, const char* name) {
    DueEntry e;
    e.kind = DueEntry::Kind::EventReminder;
    e.ereignis = QString::fromUtf8(ereignis);
    e.rubrik = QString::fromUtf8(rubrik);
    e.ownerVorname = QString::fromUtf8(vorname);
    e.ownerName = QString::fromUtf8(name);
    e.datum = QStringLiteral("05.03.2026");
    return e;
}

// A time of "  :  " is an input mask nobody filled in; the cases below expect it to count as no
// time at all.
DueEntry appointment(const char* termin, const char* zeit, const char* fuerWen) {
    DueEntry e;
    e.kind = DueEntry::Kind::Appointment;
    e.terminBei = QString::fromUtf8(termin);
    e.zeit = QString::fromLatin1(zeit);
    e.fuerWen = QString::fromUtf8(fuerWen);
    e.datum = QStringLiteral("05.03.2026");
    return e;
}

// Each part is trimmed, and its brackets or dash vanish with it: "TÜV  " and " Auto" without an
// owner give "TÜV (Auto)", and a surname alone gives "– Kühn" with no extra blank.
TEST(DueNotification, OneLinePerEntryWithBlankPartsLeftOut) {
    const struct {
        DueEntry entry;
        const char* line;
    } cases[] = {
        {reminder("TÜV", "Auto", "Eva", "Kühn"), "TÜV (Auto) – Eva Kühn"},
        {reminder("TÜV  ", " Auto", "", ""), "TÜV (Auto)"},
        {reminder("TÜV", "", "", "Kühn"), "TÜV – Kühn"},
        {appointment("Zahnarzt", "09:30", "Oma"), "Zahnarzt 09:30 – Oma"},
        {appointment("Zahnarzt", " 9:30", "Oma"), "Zahnarzt 9:30 – Oma"},
        {appointment("Zahnarzt", "  :  ", "Oma"), "Zahnarzt – Oma"},
        {appointment("", "10:00", ""), "10:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chronik::reminder::notificationLine(c.entry), QString::fromUtf8(c.line)) << c.line;
    }
}

TEST(DueNotification, TitleCountsAndTheBodyNamesTheFirstThree) {
    const QList<DueEntry> five = {reminder("A", "R", "", ""), reminder("B", "R", "", ""),
                                  appointment("C", "  :  ", ""), reminder("D", "R", "", ""),
                                  reminder("E", "R", "", "")};
    auto n = chronik::reminder::dueNotification(five);
    EXPECT_EQ(n.summary, QStringLiteral("Norvik-Chronik: 5 Erinnerungen heute"));
    // Three entries are named and the last line counts the rest, 5 - 3 = 2. The extra parentheses
    // keep the macro from splitting the list at its commas.
    EXPECT_EQ(n.bodyLines, (QStringList{"A (R)", "B (R)", "C", "… und 2 weitere"}));

    // Exactly three entries is the boundary: all are named and no "weitere" line follows.
    n = chronik::reminder::dueNotification(five.mid(0, 3));
    EXPECT_EQ(n.summary, QStringLiteral("Norvik-Chronik: 3 Erinnerungen heute"));
    EXPECT_EQ(n.bodyLines, (QStringList{"A (R)", "B (R)", "C"}));

    // A single entry needs the singular "Erinnerung".
    n = chronik::reminder::dueNotification(five.mid(0, 1));
    EXPECT_EQ(n.summary, QStringLiteral("Norvik-Chronik: 1 Erinnerung heute"));
    EXPECT_EQ(n.bodyLines, QStringList{"A (R)"});
}

} // namespace
