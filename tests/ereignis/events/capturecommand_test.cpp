// The "Erfassen" command when the active book's file has gone: both messages, and the book is no
// longer active anywhere (option file, program state).
#include "core/storage/options.h"
#include "ereignis/events/eventcapturedialog.h"
#include "ereignis/events/eventwindows.h"
#include "events_fixture.h"

#include <QFile>

namespace chronik::eventstest {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class CaptureCommand : public EventsFixture {};

TEST_F(CaptureCommand, AMissingBookFileEndsTheActiveBookAndOpensNothing) {
    ereignis::EventWindows windows(*host);
    // The option file is written first, so the empty book name read back at the end comes from the
    // command and not from a file that was never there.
    ASSERT_TRUE(storage::optionen_speichern(data.folder(), state->options));
    ASSERT_TRUE(QFile::remove(storage::bookPath(data.folder(), kBook)));

    // The missing file is noticed only now, since it was removed after the windows were built. The
    // command reports the refusal by returning false.
    EXPECT_FALSE(windows.openCapture());

    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(
        texts[0],
        QStringLiteral("                    Es ist kein aktives Ereignisbuch vorhanden.               \n"
                       "   Wählen Sie ein anderes Ereignisbuch unter >Ereignisbuch wechseln<  \n"
                       "       oder legen Sie ein neues unter >Neues Ereignisbuch anlegen< an.     \n"
                       "                                                                                "));
    EXPECT_EQ(texts[1], QStringLiteral("  Das angegebene Ereignisbuch ist nicht vorhanden. \n"
                                       "  Bitte wählen Sie ein anderes Ereignisbuch oder   \n"
                                       "       legen Sie ein neues Ereignisbuch an.        "));
    // The book must be cleared in the program state and, below, in the option file, or the next
    // start would name the missing book again.
    EXPECT_EQ(state->activeBook(), QString());
    EXPECT_FALSE(windows.capture().isVisible());
    storage::OptionsRecord stored;
    storage::optionen_lesen(data.folder(), stored);
    EXPECT_EQ(stored.Ereignisbuch, QString());
    // The host is told once that the command is over, even though the capture window never
    // appeared.
    EXPECT_EQ(host->closed, 1);
}

} // namespace chronik::eventstest
