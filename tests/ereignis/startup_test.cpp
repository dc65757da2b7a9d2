/*
 * Starts Ereignis through the test harness and checks what a start and a shutdown leave behind.
 * Files go into `h.data()` before `h.start()`; results are then read from the running application
 * and from the calls that `h.platform()` recorded. One test turns to the harness itself and checks
 * how it reports an unscripted message.
 */
#include "support/app_harness.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace chronik;

TEST(EreignisStartup, ShowsTheMainWindowOnTheGivenDataFolder) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* w = h.app().mainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The title must end in a fixed date whatever day the test runs, so today comes from the
    // harness and not from the computer's clock.
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("Heute ist  Mittwoch der  05.03.2025")));

    const ereignis::ProgramState& state = h.app().state();
    // Addresses are compared, not contents: window and application must share one state object, as
    // a copy would miss later changes.
    EXPECT_EQ(&w->state(), &state);
    EXPECT_EQ(state.dataFolder().path(), h.data().path());
    EXPECT_EQ(&state.platform(), &h.platform());
    EXPECT_EQ(ereignis::ProgramState::kVersion, 402);
    EXPECT_EQ(ereignis::ProgramState::kVersionText, QStringLiteral("4.02"));
    EXPECT_TRUE(state.accessGranted());
    EXPECT_FALSE(state.dialogOpen());
    // No active book: said once, though the book summary and the main window both find it.
    EXPECT_EQ(h.platform().messages().size(), 1);
    test::saveScreenshot(*w, QStringLiteral("ereignis-start"));
}

TEST(EreignisStartup, HelpFileIsTheOneOfTheDataFolderFoundIgnoringCase) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    QFile::rename(h.data().filePath(QStringLiteral("Ereignis-Hilfe.html")),
                  h.data().filePath(QStringLiteral("ereignis-hilfe.HTML")));
    ASSERT_TRUE(h.start());
    // The path must carry the spelling found on disk, not the one the file was installed under.
    EXPECT_EQ(h.platform().helpFile(), h.data().filePath(QStringLiteral("ereignis-hilfe.HTML")));
    EXPECT_TRUE(h.platform().showHelp(100));
}

TEST(EreignisStartup, ShutdownLeavesTheDataFilesAsTheyWere) {
    test::AppHarness h;
    const QByteArray book(10552, '\x5a');
    h.data().write(QStringLiteral("Haus.was"), book);
    h.data().write(QStringLiteral("Dokumente/Rechnung.jpg"), "jpeg");
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    ASSERT_TRUE(h.start());
    // Help is opened so that the shutdown has something to close; otherwise the `helpOpen()` check
    // below would prove nothing.
    ASSERT_TRUE(h.platform().showHelp(200));
    h.shutdown();
    EXPECT_FALSE(h.started());
    EXPECT_FALSE(h.platform().helpOpen());
    EXPECT_EQ(h.data().read(QStringLiteral("Haus.was")), book);
    EXPECT_EQ(h.data().read(QStringLiteral("Dokumente/Rechnung.jpg")), QByteArray("jpeg"));
}

TEST(EreignisStartup, HarnessReportsWhatTheScriptDidNotExpect) {
    // The harness turns an unscripted question into a test failure; here it is checked by hand.
    test::AppHarness h;
    h.skipScriptCheck();
    ASSERT_TRUE(h.start());
    // No answer was scripted for this question, so it lands in `unexpected()` as one line: type,
    // buttons, then title and text in quotes.
    h.platform().message(ui::MessageType::Question, QStringLiteral("Frage"), QStringLiteral("Wirklich?"),
                         ui::Buttons::YesNo, h.app().mainWindow());
    EXPECT_EQ(h.platform().unexpected(),
              QStringList{QStringLiteral("unexpected message: Question YesNo \"Frage\" \"Wirklich?\"")});
}
