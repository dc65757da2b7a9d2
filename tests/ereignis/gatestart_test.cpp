// Start-up through the password gate: once the gate is passed no dialog is open any more, so the
// main window shows what the book's owner settings choose (data screen or title labels).
#include "core/books/password.h"
#include "ereignis/app/datascreen.h"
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

} // namespace
