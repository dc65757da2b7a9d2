// The start's message that no book is active is said once per start, though the book summary and both
// readings of the option file find no book.
#include "ereignis/app/frame_support.h"

#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::test;

namespace {

TEST(NoBookMessage, AMissingBookIsToldOnceAtTheStartAndOnceAtBeenden) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    writeOptions(h.data(), QStringLiteral("Weg"));
    ASSERT_TRUE(h.start());
    EXPECT_EQ(messageTexts(h.platform()), QStringList{kNoBookText});
    h.platform().clearRecords();
    h.app().mainWindow()->quit();
    EXPECT_EQ(messageTexts(h.platform()), QStringList{kNoBookText});
}

} // namespace
