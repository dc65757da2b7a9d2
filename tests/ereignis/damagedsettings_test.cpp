// Start-up with damaged settings files: each one is kept as a copy before it is written anew, and a
// message names both files; healthy or missing files make no copy.
#include "support/app_harness.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace chronik;

namespace {

QString notice(const test::TempDataFolder& data, const QString& file) {
    return QStringLiteral(
               "Die Datei \u201E%1\u201C war beschädigt und wurde mit gültigen Einstellungen neu "
               "geschrieben.\nDie beschädigte Datei wurde als \u201E%1.beschädigt\u201C aufbewahrt.")
        .arg(data.filePath(file));
}

QStringList damagedCopies(const test::TempDataFolder& data) {
    return QDir(data.path())
        .entryList(QStringList{QStringLiteral("*.beschädigt*")}, QDir::AllEntries, QDir::Name);
}

} // namespace

TEST(DamagedSettingsAtStart, EachDamagedFileIsKeptNamedInAMessageAndWrittenAnew) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    h.data().write(QStringLiteral("Haus.was"), QByteArray());
    // Cut short: the options naming the active book, the colours, the data screen's sizes.
    const QByteArray opt = QByteArray("\x04Haus", 5);
    const QByteArray frb = QByteArray(700, '\x11');
    h.data().write(QStringLiteral("Ereignis.opt"), opt);
    h.data().write(QStringLiteral("farben.frb"), frb);
    h.data().write(QStringLiteral("Datenbild.dtb"), QByteArray());
    ASSERT_TRUE(h.start());

    const QList<ui::RecordedMessage>& m = h.platform().messages();
    ASSERT_GE(m.size(), 3);
    EXPECT_EQ(m[0].text, notice(h.data(), QStringLiteral("farben.frb")));
    EXPECT_EQ(m[1].text, notice(h.data(), QStringLiteral("Ereignis.opt")));
    EXPECT_EQ(m[2].text, notice(h.data(), QStringLiteral("Datenbild.dtb")));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m[i].type, ui::MessageType::Warning);
        EXPECT_EQ(m[i].title, QStringLiteral("Norvik-Chronik"));
    }
    // The damaged files' active book is gone with them: the no-book messages follow, nothing else.
    for (int i = 3; i < m.size(); ++i) {
        EXPECT_TRUE(m[i].text.contains(QStringLiteral("Es ist kein aktives Ereignisbuch vorhanden."))) << i;
    }

    EXPECT_EQ(h.data().read(QStringLiteral("Ereignis.opt.beschädigt")), opt);
    EXPECT_EQ(h.data().read(QStringLiteral("farben.frb.beschädigt")), frb);
    EXPECT_TRUE(h.data().exists(QStringLiteral("Datenbild.dtb.beschädigt")));
    EXPECT_EQ(h.data().read(QStringLiteral("Datenbild.dtb.beschädigt")), QByteArray());
    EXPECT_EQ(damagedCopies(h.data()).size(), 3);
    EXPECT_EQ(h.data().read(QStringLiteral("Ereignis.opt")).size(), 216);
    EXPECT_EQ(h.data().read(QStringLiteral("farben.frb")).size(), 1976);
    EXPECT_EQ(h.data().read(QStringLiteral("Datenbild.dtb")).size(), 160);
    EXPECT_EQ(h.app().state().options.Ereignisbuch, QString());
}

TEST(DamagedSettingsAtStart, MissingAndHealthyFilesMakeNoCopy) {
    auto expectNoDamage = [](test::AppHarness& h) {
        for (const ui::RecordedMessage& m : h.platform().messages()) {
            EXPECT_FALSE(m.text.contains(QStringLiteral("beschädigt"))) << m.text.toStdString();
        }
        EXPECT_EQ(damagedCopies(h.data()), QStringList());
    };
    test::AppHarness first; // a fresh folder: every settings file is missing
    first.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    ASSERT_TRUE(first.start());
    first.shutdown();
    expectNoDamage(first);

    // The files it wrote are whole: a second start on them makes no copy either.
    test::AppHarness second;
    for (const QString& name : QDir(first.data().path()).entryList(QDir::Files)) {
        second.data().write(name, first.data().read(name));
    }
    ASSERT_TRUE(second.start());
    second.shutdown();
    expectNoDamage(second);
}
