// The masterpasswort tool, run from a copy in a temporary installation folder.
#include "core/books/password.h"

#include "support/datafolder_fixture.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace chronik;

namespace {

class MasterPasswordTool : public ::testing::Test {
protected:
    void SetUp() override {
        tool_ = dir_.filePath(QStringLiteral("masterpasswort"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CHRONIK_BIN_DIR "/masterpasswort"), tool_))
            << "the tool is built into " CHRONIK_BIN_DIR;
    }

    // Runs the tool with input on standard input; its exit code, and its messages in *err.
    int run(const QByteArray& input, const QStringList& args = {}, QString* err = nullptr) {
        QProcess p;
        p.start(tool_, args);
        EXPECT_TRUE(p.waitForStarted());
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        if (err) {
            *err = QString::fromUtf8(p.readAllStandardError());
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    test::TempDataFolder dir_;
    QString tool_;
};

TEST_F(MasterPasswordTool, SetsTheSettingOfItsOwnFolder) {
    QString err;
    EXPECT_EQ(run("Meister 1\n", {}, &err), 0);
    EXPECT_EQ(err, QStringLiteral("Das Masterpasswort wurde gespeichert.\n"));
    EXPECT_TRUE(books::masterPasswordAccepts(dir_.folder(), QStringLiteral("Meister 1")));
    EXPECT_FALSE(books::masterPasswordAccepts(dir_.folder(), QStringLiteral("Meister")));
    EXPECT_FALSE(dir_.read(QStringLiteral("Masterpasswort.cfg")).contains("Meister"));

    // A new one replaces it; input without a line end and with CR LF both count.
    EXPECT_EQ(run("Zweites"), 0);
    EXPECT_TRUE(books::masterPasswordAccepts(dir_.folder(), QStringLiteral("Zweites")));
    EXPECT_FALSE(books::masterPasswordAccepts(dir_.folder(), QStringLiteral("Meister 1")));
    EXPECT_EQ(run("Dritt\xC3\xA4s\r\n"), 0);
    EXPECT_TRUE(books::masterPasswordAccepts(dir_.folder(), QStringLiteral("Drittäs")));

    EXPECT_EQ(run(QByteArray(), {QStringLiteral("--entfernen")}, &err), 0);
    EXPECT_EQ(err, QStringLiteral("Das Masterpasswort wurde entfernt.\n"));
    EXPECT_FALSE(books::masterPasswordSet(dir_.folder()));
}

TEST_F(MasterPasswordTool, RefusesEmptyAndTooLongAndChangesNothing) {
    ASSERT_EQ(run("Vorher\n"), 0);
    const QByteArray before = dir_.read(QStringLiteral("Masterpasswort.cfg"));
    struct Case {
        QByteArray input;
        const char* message;
    };
    for (const Case& c :
         {Case{"", "Kein Passwort gelesen.\n"},
          Case{"\n", "Ein leeres Masterpasswort ist nicht zulässig. Nichts wurde geändert.\n"},
          Case{"12345678901\n",
               "Das Masterpasswort darf höchstens 10 Zeichen haben. Nichts wurde geändert.\n"},
          Case{QByteArray(5000, 'x') + "\n",
               "Das Masterpasswort darf höchstens 10 Zeichen haben. Nichts wurde geändert.\n"}}) {
        QString err;
        EXPECT_EQ(run(c.input, {}, &err), 1) << c.input.left(20).constData();
        EXPECT_EQ(err, QString::fromUtf8(c.message));
        EXPECT_EQ(dir_.read(QStringLiteral("Masterpasswort.cfg")), before);
    }
    // Ten characters, two bytes each in UTF-8, are ten characters.
    EXPECT_EQ(run("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\n"), 0);
    EXPECT_EQ(run(QByteArray(), {QStringLiteral("--unbekannt")}), 64);
}

} // namespace
