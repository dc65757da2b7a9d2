// Start-up through the password gate: once the gate is passed no dialog is open any more, so the
// main window shows what the book's owner settings choose (data screen or title labels).
#include "core/books/password.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/app/splashwindow.h"
#include "ereignis/books/passwordgate.h"

#include "ereignis/books/bookhost_fixture.h"
#include "ereignis/books/booktest_support.h"
#include "ereignis/app/frame_support.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace chronik;

namespace {

struct GateStartCase {
    int datenbildschirm;
    friend void PrintTo(const GateStartCase& c, std::ostream* os) { *os << "Datenbildschirm" << c.datenbildschirm; }
};

class StartThroughTheGate : public ::testing::TestWithParam<GateStartCase> {};

TEST_P(StartThroughTheGate, ShowsTheOwnersChoiceAfterThePassword) {
    const int on = GetParam().datenbildschirm;
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    test::writeOptions(h.data(), QStringLiteral("Haus"));
    test::addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Strom"), QStringLiteral("Abschlag"),
                   QStringLiteral("15.12.2026"));
    storage::OwnerRecord owner;
    owner.Name = QStringLiteral("Muster");
    owner.Datenbildschirm = on;
    owner.Schutzblock1 = books::makePasswordBlock(QStringLiteral("Geheim1")).value();
    owner.setPasswortBytes(books::passwordMarker());
    ASSERT_TRUE(storage::stamm_speichern(h.data().folder(), QStringLiteral("Haus"), owner).ok());

    {
        test::ModalScript script;
        script.then<ereignis::PasswordGate>("gate", [](ereignis::PasswordGate& g) {
            test::typeInto(g.entry(), QStringLiteral("Geheim1"));
            g.continueButton()->click();
        });
        ASSERT_TRUE(h.start());
        EXPECT_TRUE(script.done());
    }
    ereignis::MainWindow* w = h.app().mainWindow();
    EXPECT_FALSE(h.app().state().dialogOpen());
    EXPECT_EQ(w->dataScreen()->isVisible(), on != 0);
    EXPECT_EQ(w->titleLabel(0)->isVisible(), on == 0);
    EXPECT_EQ(w->titleLabel(1)->isVisible(), on == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StartThroughTheGate, ::testing::Values(GateStartCase{1}, GateStartCase{0}));

// Nothing of the start opens beneath the splash: the gate and the wrong password's warning find it
// hidden, and so does the book list the gate's "Datei wechseln" opens.
TEST(StartUnderTheSplash, TheGateAndItsWarningAreNotCoveredBySplash) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    test::writeOptions(h.data(), QStringLiteral("Haus"));
    test::addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Strom"), QStringLiteral("Abschlag"),
                   QStringLiteral("15.12.2026"));
    storage::OwnerRecord owner;
    owner.Name = QStringLiteral("Muster");
    owner.Schutzblock1 = books::makePasswordBlock(QStringLiteral("Geheim1")).value();
    owner.setPasswortBytes(books::passwordMarker());
    ASSERT_TRUE(storage::stamm_speichern(h.data().folder(), QStringLiteral("Haus"), owner).ok());

    auto splashVisible = [&h] { return h.app().splash() != nullptr && h.app().splash()->isVisible(); };
    QStringList seen;
    h.platform().onMessage([&](const ui::RecordedMessage& m) -> std::optional<ui::Button> {
        seen << QStringLiteral("message splash=%1: %2").arg(splashVisible()).arg(m.text.simplified());
        return ui::Button::Ok;
    });
    {
        test::ModalScript script;
        script.then<ereignis::PasswordGate>("gate", [&](ereignis::PasswordGate& g) {
            seen << QStringLiteral("gate splash=%1").arg(splashVisible());
            test::typeInto(g.entry(), QStringLiteral("Falsch"));
            g.continueButton()->click();
        });
        EXPECT_FALSE(h.start());
        EXPECT_TRUE(script.done());
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("gate splash=0"),
                                 QStringLiteral("message splash=0: Das Paßwort ist falsch. "
                                                "Die Programmausführung wird abgebrochen.")}));
}

} // namespace
