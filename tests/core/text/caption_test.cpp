// The shown form of stored captions.
#include "core/text/caption.h"

#include <gtest/gtest.h>

namespace chronik::text {
namespace {

// Pairs are taken from the left, so four ampersands give two. A single one goes and the character
// after it stays; at the very end it has nothing to mark and is kept.
TEST(ShownCaption, MarksGoAndDoubledAmpersandsShowOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"Listbox, Umrandung && Fensterinnenflächen", "Listbox, Umrandung & Fensterinnenflächen"},
        {"&Datei", "Datei"},
        {"Stammdaten && &Passwort", "Stammdaten & Passwort"},
        {"&&&&", "&&"},
        {"Ende &", "Ende &"},
        {"", ""},
    };
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(shownCaption(QString::fromUtf8(stored)), QString::fromUtf8(shown)) << stored;
    }
}

} // namespace
} // namespace chronik::text
