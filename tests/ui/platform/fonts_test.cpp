/*
 * Checks which fonts stand in for the Windows ones and which font names the settings offer. Both
 * results depend on the fonts installed on the machine, so the tests compare them with Qt's font
 * database or with each other instead of with a fixed list.
 */
#include "core/text/cp1252.h"
#include "ui/platform/fonts.h"

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace chronik::ui;

TEST(FontSubstitutions, WindowsFontsResolveToTheirStandIns) {
    installFontSubstitutions();
    installFontSubstitutions(); // twice does not stack entries
    // Each pair is the family asked for and the family that must replace it.
    const QList<QPair<QString, QString>> expected{
        {"Arial", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},         {"Microsoft Sans Serif", "DejaVu Sans"},
        {"Georgia", "DejaVu Serif"},        {"Book Antiqua", "DejaVu Serif"},
    };
    for (const auto& [asked, used] : expected) {
        // Qt keeps the names in lower case.
        EXPECT_EQ(QFont::substitutes(asked).filter(used, Qt::CaseInsensitive).size(), 1)
            << asked.toStdString();
        if (QFontDatabase::hasFamily(asked)) {
            continue; // the real font is installed and wins
        }
        ASSERT_TRUE(QFontDatabase::hasFamily(used)) << used.toStdString() << " not installed";
        // QFontInfo names the font really used; QFont::family() would just repeat the name asked
        // for.
        EXPECT_EQ(QFontInfo(QFont(asked)).family(), used) << asked.toStdString();
    }
}

TEST(SettingsFontNames, AFieldLimitKeepsOnlyNamesThatFitItAndWindows1252) {
    const QStringList all = chronik::ui::settingsFontNames();
    ASSERT_FALSE(all.isEmpty());
    // Works on a copy and returns the number of entries removed, so 0 means that no name occurs
    // twice.
    EXPECT_EQ(QStringList(all).removeDuplicates(), 0);
    const QStringList short20 = chronik::ui::settingsFontNames(20);
    ASSERT_FALSE(short20.isEmpty());
    int longer = 0;
    for (const QString& name : all) {
        // The limit itself still fits: "Microsoft Sans Serif" has exactly 20 characters. A shorter
        // name is left out all the same when Windows-1252 lacks one of its characters.
        const bool fits = name.size() <= 20 && std::all_of(name.begin(), name.end(), [](QChar c) {
                              return chronik::text::cp1252Holds(c);
                          });
        EXPECT_EQ(short20.contains(name), fits) << name.toStdString();
        longer += fits ? 0 : 1;
    }
    // Together with the check in the loop this shows that the short list holds no name that the
    // full one lacks.
    EXPECT_EQ(short20.size() + longer, all.size()) << "the order and the rest stay";
    EXPECT_LE(short20.size(), chronik::ui::settingsFontNames(30).size());
}
