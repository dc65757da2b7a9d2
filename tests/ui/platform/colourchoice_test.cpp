// The colour choice with farb.txt: the custom colours go into the chooser, and come back into the
// file after a confirmed choice (the main program) or after every choice (the reminder program).
#include "support/files.h"
#include "support/scriptedplatform.h"
#include "ui/platform/colourchoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace chronik;
using ui::CustomColoursWrite;

namespace {

// One row of the table: the configured moment of writing, whether the user confirms, and whether
// the chooser's change must be found in farb.txt afterwards. Of the four rows, just the cancelled
// choice under AfterConfirmed leaves the file as it was.
struct ChoiceCase {
    const char* name;
    CustomColoursWrite when;
    bool confirmed;
    bool written;
};

class ColourChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ColourChoiceTest, LoadsFarbTxtAndWritesItBackAsConfigured) {
    const ChoiceCase& c = GetParam();
    QTemporaryDir dir;
    const storage::DataFolder folder(dir.path());
    storage::CustomColours mine{};
    mine.fill(storage::kWeiss);
    // The first and the last slot get colours of their own among the white ones, so a shifted or
    // shortened conversion to the chooser shows up in the checks of customIn below.
    mine[0] = storage::farbwert(10, 20, 30);
    mine[15] = storage::farbwert(200, 0, 5);
    ASSERT_TRUE(storage::farbtxt_speichern(folder, mine).ok());
    const QByteArray before = test::fileBytes(folder.file("farb.txt"));

    ui::ScriptedPlatform platform;
    ui::CustomColours left = ui::toChooser(mine);
    left[3] = QColor(1, 2, 3); // the user adds a custom colour in the chooser
    // std::nullopt plays a cancelled chooser, yet the changed custom colours are handed back in
    // both cases; whether they reach the file then depends on c.when alone.
    platform.answerColour(c.confirmed ? std::optional<QColor>(QColor(0x12, 0x34, 0x56)) : std::nullopt, left);
    const ui::ColourChoice choice =
        ui::chooseStoredColour(platform, folder, storage::farbwert(7, 8, 9), c.when);

    ASSERT_EQ(platform.colourChoices().size(), 1);
    EXPECT_EQ(platform.colourChoices()[0].initial, QColor(7, 8, 9));
    EXPECT_EQ(platform.colourChoices()[0].customIn[0], QColor(10, 20, 30));
    EXPECT_EQ(platform.colourChoices()[0].customIn[15], QColor(200, 0, 5));
    // The stored number has red in its lowest byte: red 0x12, green 0x34 and blue 0x56 give
    // 0x563412.
    EXPECT_EQ(choice.colour, c.confirmed ? std::optional<std::int32_t>(0x563412) : std::nullopt);
    // The result is also ok when the choice was cancelled and nothing had to be written.
    EXPECT_TRUE(choice.written.ok());
    storage::CustomColours expected = mine;
    if (c.written) {
        expected[3] = storage::farbwert(1, 2, 3);
    }
    // The whole set is compared, so a write may change slot 3 and must leave the other slots as
    // they were.
    EXPECT_EQ(storage::farbtxt_lesen(folder), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourChoiceTest,
    ::testing::Values(ChoiceCase{"MainConfirmed", CustomColoursWrite::AfterConfirmed, true, true},
                      ChoiceCase{"MainCancelled", CustomColoursWrite::AfterConfirmed, false, false},
                      ChoiceCase{"ReminderConfirmed", CustomColoursWrite::AfterEveryChoice, true, true},
                      ChoiceCase{"ReminderCancelled", CustomColoursWrite::AfterEveryChoice, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColourChoice, WithoutPresetAndWithoutFarbTxtTheChooserOpensOnWhite) {
    QTemporaryDir dir;
    const storage::DataFolder folder(dir.path());
    ui::ScriptedPlatform platform;
    platform.answerColour(QColor(Qt::red));
    const ui::ColourChoice choice =
        ui::chooseStoredColour(platform, folder, std::nullopt, CustomColoursWrite::AfterConfirmed);
    ASSERT_EQ(platform.colourChoices().size(), 1);
    // A missing preset reaches the platform as an invalid QColor, while the missing farb.txt shows
    // as white in the first custom colour.
    EXPECT_FALSE(platform.colourChoices()[0].initial.isValid());
    EXPECT_EQ(platform.colourChoices()[0].customIn[0], QColor(Qt::white));
    // Red alone fills just the lowest byte, hence 0x0000FF.
    EXPECT_EQ(choice.colour, std::optional<std::int32_t>(0x0000FF));
    EXPECT_TRUE(QFile::exists(folder.file("farb.txt"))) << "written after the confirmed choice";
}

TEST(ColourChoice, AFailedWriteOfFarbTxtIsReturned) {
    QTemporaryDir dir;
    // A folder of that name keeps the file from being opened for writing whatever rights the user
    // has, so the failure does not depend on permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir("farb.txt")); // a folder where the file should be
    const storage::DataFolder folder(dir.path());
    ui::ScriptedPlatform platform;
    platform.answerColour(QColor(Qt::blue));
    const ui::ColourChoice choice =
        ui::chooseStoredColour(platform, folder, std::nullopt, CustomColoursWrite::AfterConfirmed);
    // The chosen colour still comes back (blue in the highest byte, 0xFF0000); the failed write is
    // reported beside it in choice.written and does not void the choice.
    EXPECT_EQ(choice.colour, std::optional<std::int32_t>(0xFF0000));
    EXPECT_FALSE(choice.written.ok());
    EXPECT_FALSE(choice.written.reason().isEmpty());
}

} // namespace
