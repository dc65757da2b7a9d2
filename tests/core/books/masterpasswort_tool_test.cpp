// The masterpasswort tool, run from a copy in a temporary installation folder.
#include "core/books/password.h"
#include "support/tools.h"

#include "support/datafolder_fixture.h"

#include <gtest/gtest.h>

using namespace chronik;

namespace {

class MasterPasswordTool : public ::testing::Test {
protected:
    void SetUp() override {
        tool_ = dir_.filePath(QStringLiteral("masterpasswort"));
        // QFile::copy takes the permissions along, so the copy can be run. A failure here is fatal
        // and the test body is skipped.
        ASSERT_TRUE(QFile::copy(QStringLiteral(CHRONIK_BIN_DIR "/masterpasswort"), tool_))
            << "the tool is built into " CHRONIK_BIN_DIR;
    }

    // Runs the tool with input on standard input; its exit code, and its messages in *err.
    int run(const QByteArray& input, const QStringList& args = {}, QString* err = nullptr) {
        return test::runTool(tool_, args, err, nullptr, input);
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
    // The setting must not hold the password in readable form.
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

const char* const kNotEnterable = "Das Masterpasswort enthält Zeichen, die an der Paßwortabfrage nicht "
                                  "eingegeben werden können. Nichts wurde geändert.\n";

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
               "Das Masterpasswort darf höchstens 10 Zeichen haben. Nichts wurde geändert.\n"},
          // bytes and characters the gate's entry cannot take
          Case{"M\xE4rz\n", kNotEnterable}, Case{QByteArray("ab\0cd\n", 6), kNotEnterable},
          Case{"Tab\there\n", kNotEnterable}, Case{"\xEF\xBF\xBD\n", kNotEnterable}}) {
        QString err;
        EXPECT_EQ(run(c.input, {}, &err), 1) << c.input.left(20).constData();
        EXPECT_EQ(err, QString::fromUtf8(c.message));
        EXPECT_EQ(dir_.read(QStringLiteral("Masterpasswort.cfg")), before);
    }
    // Ten characters, two bytes each in UTF-8, are ten characters.
    EXPECT_EQ(run("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\n"), 0);
    EXPECT_EQ(run(QByteArray(), {QStringLiteral("--unbekannt")}), 64);
}

// A setting whose Argon2id cost would freeze the gate is refused before any verification and counts as
// no setting; the costs up to the limits are verified as usual.
TEST_F(MasterPasswordTool, ASettingWithAHugeCostCountsAsDamaged) {
    ASSERT_EQ(run("Meister\n"), 0);
    const QByteArray line = dir_.read(QStringLiteral("Masterpasswort.cfg"));
    const QByteArray tail = line.mid(line.indexOf("$", line.indexOf("p=")));
    struct Case {
        const char* cost;
        bool accepted;
    };
    for (const Case& c : {Case{"m=524288,t=2,p=1", false}, Case{"m=65536,t=9,p=1", false},
                          Case{"m=65536,t=2,p=2", false}, Case{"m=99999999999999,t=2,p=1", false}}) {
        dir_.write(QStringLiteral("Masterpasswort.cfg"), "$argon2id$v=19$" + QByteArray(c.cost) + tail);
        EXPECT_EQ(books::masterPasswordSet(dir_.folder()), c.accepted) << c.cost;
        EXPECT_EQ(books::masterPasswordAccepts(dir_.folder(), QStringLiteral("Meister")), c.accepted)
            << c.cost;
    }
    dir_.write(QStringLiteral("Masterpasswort.cfg"), line);
    EXPECT_TRUE(books::masterPasswordAccepts(dir_.folder(), QStringLiteral("Meister")));
}

} // namespace
