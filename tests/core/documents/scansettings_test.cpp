// The scan settings: how device values are shown, which resolutions and papers are offered, what a
// device starts with, and the settings kept per device in Norvik-Chronik.ini.
#include "core/documents/scansettings.h"
#include "core/storage/programsettings.h"
#include "support/datafolder_fixture.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace chronik::documents {
namespace {

TEST(ScanSettings, DeviceValuesAsTheDialogShowsThem) {
    const std::pair<const char*, const char*> modes[] = {
        {"Color", "Farbe"},          {"24bit Color", "Farbe"},         {"Gray", "Graustufen"},
        {"Grayscale", "Graustufen"}, {"Lineart", "Schwarzweiß"},       {"Binary", "Schwarzweiß"},
        {"Halftone", "Schwarzweiß"}, {"Black & White", "Schwarzweiß"},
    };
    for (const auto& [value, label] : modes) {
        const std::optional<ModeKind> kind = modeKind(QString::fromUtf8(value));
        // This has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(kind.has_value()) << value;
        EXPECT_EQ(modeLabel(*kind), QString::fromUtf8(label)) << value;
    }
    // An unknown mode has no kind at all. Sources behave differently: the unknown Transparency
    // Adapter below is shown under its own name.
    EXPECT_FALSE(modeKind(QStringLiteral("Infrared")).has_value());

    const std::pair<const char*, const char*> sources[] = {
        {"Flatbed", "Flachbett"}, {"Normal", "Flachbett"},
        {"ADF", "Einzug"},        {"Automatic Document Feeder", "Einzug"},
        {"ADF Duplex", "Einzug"}, {"Transparency Adapter", "Transparency Adapter"},
    };
    for (const auto& [value, label] : sources) {
        EXPECT_EQ(sourceLabel(QString::fromUtf8(value)), QString::fromUtf8(label)) << value;
    }
}

TEST(ScanSettings, ResolutionsOfARangeAndPapersThatFit) {
    // A step of 0 sets no grid, so the usual values between the ends are offered. The lower end,
    // 50, is not one of them and is left out.
    EXPECT_EQ(resolutionsInRange(50, 600, 0), (QList<int>{75, 100, 150, 200, 300, 400, 600}));
    // With a step of 100, 150 drops out because it does not lie on the grid 100, 200, 300 and so
    // on.
    EXPECT_EQ(resolutionsInRange(100, 1200, 100), (QList<int>{100, 200, 300, 400, 600, 1200}));
    // No usual value lies between 110 and 140, so the two ends are offered and the list does not
    // stay empty.
    EXPECT_EQ(resolutionsInRange(110, 140, 0), (QList<int>{110, 140}));
    EXPECT_TRUE(resolutionsInRange(0, 0, 0).isEmpty());

    // Builds a device that has nothing but a scan area, width before height in millimetres, and
    // returns the labels of the papers offered for it.
    auto labels = [](double w, double h) {
        QStringList out;
        for (const Paper& p : papersFor(DeviceOptions{{}, {}, {}, w, h})) {
            out << p.label;
        }
        return out;
    };
    EXPECT_EQ(labels(215.9, 297.18), (QStringList{"A4", "A5", "Letter", "Ganze Fläche"}));
    // A paper as large as the area still fits, as A4 does here at 210 x 297. Letter is 215.9 wide
    // and drops out.
    EXPECT_EQ(labels(210, 297), (QStringList{"A4", "A5", "Ganze Fläche"}));
    // A5 is 148 x 210, so a height of 200 is too short even for that, and the whole area is what
    // remains.
    EXPECT_EQ(labels(200, 200), QStringList{"Ganze Fläche"});
    // An area of 0 means the size is unknown or absent, and then not even the whole area is
    // offered.
    EXPECT_TRUE(labels(0, 0).isEmpty());
}

TEST(ScanSettings, DefaultsAndRememberedValuesTheDeviceStillAllows) {
    const DeviceOptions device{{75, 100, 200, 300},
                               {QStringLiteral("Lineart"), QStringLiteral("Gray"), QStringLiteral("Color")},
                               {QStringLiteral("Flatbed"), QStringLiteral("ADF")},
                               216,
                               297};
    // The defaults are not simply the first entries: 100 is chosen although 75 comes first, and
    // Color although it is last in the list.
    const ScanSettings fresh = settingsFor(device, std::nullopt);
    EXPECT_EQ(fresh,
              (ScanSettings{100, QStringLiteral("Color"), QStringLiteral("Flatbed"), QStringLiteral("A4")}));

    const ScanSettings kept{300, QStringLiteral("Gray"), QStringLiteral("ADF"), QStringLiteral("Letter")};
    EXPECT_EQ(settingsFor(device, kept), kept);
    // A remembered value the device no longer allows falls back to the default.
    const ScanSettings stale{150, QStringLiteral("Infrared"), QStringLiteral("Film"), QStringLiteral("A3")};
    EXPECT_EQ(settingsFor(device, stale), fresh);
    // A device without options leaves everything to itself.
    EXPECT_EQ(settingsFor(DeviceOptions{}, kept), ScanSettings{});
    // Without colour, the first mode offered.
    EXPECT_EQ(settingsFor(DeviceOptions{{}, {QStringLiteral("Lineart"), QStringLiteral("Gray")}, {}, 0, 0},
                          std::nullopt)
                  .mode,
              QStringLiteral("Lineart"));
}

TEST(ScanSettings, RememberedPerDeviceInTheProgramsSettingsFile) {
    test::TempDataFolder data;
    // Other settings of the file stay.
    {
        // The block ends the life of this QSettings, and its destructor writes the pending value.
        // The calls below therefore meet a file that already has content.
        QSettings other(data.filePath(QStringLiteral("Norvik-Chronik.ini")), QSettings::IniFormat);
        other.setValue(QStringLiteral("Ordner/Export"), QStringLiteral("/home/anna"));
    }
    EXPECT_FALSE(rememberedSettings(data.folder(), QStringLiteral("test:0")).has_value());
    const ScanSettings first{300, QStringLiteral("Gray"), QStringLiteral("ADF"), QStringLiteral("A5")};
    // The empty paper checks that a setting without a value survives the round trip as well.
    const ScanSettings second{75, QStringLiteral("Color"), QStringLiteral("Flatbed"), QString()};
    ASSERT_TRUE(rememberSettings(data.folder(), QStringLiteral("test:0"), first).ok());
    // The slashes in this device name matter, because QSettings takes a slash in a key as the
    // start of a new group. Reading it back below shows that the name stays one unit.
    ASSERT_TRUE(rememberSettings(data.folder(), QStringLiteral("v4l:/dev/video0"), second).ok());
    EXPECT_EQ(rememberedSettings(data.folder(), QStringLiteral("test:0")), first);
    EXPECT_EQ(rememberedSettings(data.folder(), QStringLiteral("v4l:/dev/video0")), second);
    EXPECT_FALSE(rememberedSettings(data.folder(), QStringLiteral("test:1")).has_value());
    QSettings file(data.filePath(QStringLiteral("Norvik-Chronik.ini")), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Ordner/Export")).toString(), QStringLiteral("/home/anna"));
    // Pins the stored form of the key: the colon of test:0 is written as %3A. Another encoding
    // would no longer find settings saved earlier.
    EXPECT_EQ(file.value(QStringLiteral("Scanner/test%3A0/mode")).toString(), QStringLiteral("Gray"));
    // Nothing else lands in the folder.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), QStringList{QStringLiteral("Norvik-Chronik.ini")});
}

} // namespace
} // namespace chronik::documents
