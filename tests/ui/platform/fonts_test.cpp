#include "ui/platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace chronik::ui;

TEST(FontSubstitutions, WindowsFontsResolveToTheirStandIns) {
    installFontSubstitutions();
    installFontSubstitutions(); // twice does not stack entries
    const QList<QPair<QString, QString>> expected{
        {"Arial", "Liberation Sans"},          {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},    {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},            {"Microsoft Sans Serif", "DejaVu Sans"},
        {"Georgia", "DejaVu Serif"},           {"Book Antiqua", "DejaVu Serif"},
    };
    for (const auto& [asked, used] : expected) {
        // Qt keeps the names in lower case.
        EXPECT_EQ(QFont::substitutes(asked).filter(used, Qt::CaseInsensitive).size(), 1) << asked.toStdString();
        if (QFontDatabase::hasFamily(asked)) {
            continue; // the real font is installed and wins
        }
        ASSERT_TRUE(QFontDatabase::hasFamily(used)) << used.toStdString() << " not installed";
        EXPECT_EQ(QFontInfo(QFont(asked)).family(), used) << asked.toStdString();
    }
}
