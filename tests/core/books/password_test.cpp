/*
 * Checks the protection of a book from the hashed block up to the stored owner record. A password
 * becomes a salted block, matchPasswordBlock compares an entry with it, and checkAccess combines
 * that result with the `Passwort` bytes and the master password kept in the data folder.
 * applyPasswordEntries changes a PasswordFields in place, so its tests keep a copy from before the
 * call. The last test sends such fields through the owner record's encoding and opens the book
 * with what comes back.
 */
#include "core/books/password.h"

#include "core/storage/owner.h"
#include "support/datafolder_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace chronik;
using books::Access;
using books::BlockMatch;
using books::PasswordChange;

namespace {

// Uses EXPECT because the ASSERT macros return without a value and so work only in void functions.
// If no block was made, the failure is recorded and an empty array goes back, so the missing
// optional is not dereferenced.
QByteArray blockFor(const QString& password) {
    std::optional<QByteArray> block = books::makePasswordBlock(password);
    EXPECT_TRUE(block.has_value());
    return block.value_or(QByteArray());
}

TEST(PasswordBlock, LayoutAndFreshSalt) {
    const QByteArray a = blockFor(QStringLiteral("geheim"));
    const QByteArray b = blockFor(QStringLiteral("geheim"));
    // The 51 bytes are one version byte, 16 bytes of salt at 1 to 16, 32 bytes of hash at 17 to 48
    // and two zero bytes at 49 and 50.
    ASSERT_EQ(a.size(), 51);
    EXPECT_EQ(a.at(0), 1);
    EXPECT_EQ(a.mid(49), QByteArray(2, '\0'));
    EXPECT_NE(a.mid(1, 16), b.mid(1, 16)) << "every password gets its own salt";
    // The salt enters the hash, so the same password gives different hash bytes each time. Blocks
    // therefore cannot be compared with each other to test a password; that takes
    // matchPasswordBlock.
    EXPECT_NE(a.mid(17, 32), b.mid(17, 32));
    EXPECT_FALSE(a.contains("geheim"));
    // No block exists for an empty password. A book without one carries emptyPasswordBlock
    // instead.
    EXPECT_FALSE(books::makePasswordBlock(QString()).has_value());
}

TEST(PasswordBlock, MatchesExactly) {
    const QByteArray block = blockFor(QStringLiteral("Geheim äß"));
    EXPECT_EQ(books::matchPasswordBlock(block, QStringLiteral("Geheim äß")), BlockMatch::Match);
    // The entry is neither trimmed nor case-folded: a blank at either end, a missing last letter
    // or another case is enough to fail.
    for (const QString& other :
         {QStringLiteral("geheim äß"), QStringLiteral("GEHEIM ÄSS"), QStringLiteral("Geheim äß "),
          QStringLiteral("Geheim ä"), QStringLiteral(" Geheim äß"), QString()}) {
        EXPECT_EQ(books::matchPasswordBlock(block, other), BlockMatch::NoMatch) << other.toStdString();
    }
    // The same code points, not the same Windows-1252 bytes: "ä" as U+00E4, not "a" with a combining mark.
    EXPECT_EQ(books::matchPasswordBlock(block, QStringLiteral("Geheim a\u0308ß")), BlockMatch::NoMatch);
}

TEST(PasswordBlock, UnknownVersionsAreNotChecked) {
    QByteArray block = blockFor(QStringLiteral("geheim"));
    for (char version : {char(0), char(2), char(0xFF)}) {
        // Only the version byte changes while salt and hash still fit the password, so the result
        // shows that the version is examined before the hash counts.
        block[0] = version;
        EXPECT_EQ(books::matchPasswordBlock(block, QStringLiteral("geheim")), BlockMatch::UnknownVersion);
    }
    // The version byte is right here, but 10 bytes are too few for a block. That is reported like
    // an unknown version, not as a wrong password.
    EXPECT_EQ(books::matchPasswordBlock(QByteArray(10, '\1'), QStringLiteral("geheim")),
              BlockMatch::UnknownVersion);
    // The empty block does not match even an empty entry. A book without a password is opened by
    // checkAccess because its `Passwort` is empty, not by a match.
    EXPECT_EQ(books::matchPasswordBlock(books::emptyPasswordBlock(), QStringLiteral("")),
              BlockMatch::UnknownVersion);
}

TEST(MasterPassword, MissingEmptyOrUnreadableMeansNone) {
    test::TempDataFolder dir;
    const storage::DataFolder folder = dir.folder();
    EXPECT_FALSE(books::masterPasswordSet(folder));
    EXPECT_FALSE(books::masterPasswordAccepts(folder, QStringLiteral("x")));
    EXPECT_FALSE(books::masterPasswordAccepts(folder, QString()));

    // A file holding nothing but line ends counts as no setting, and an empty entry must not match
    // the empty line.
    dir.write(QStringLiteral("Masterpasswort.cfg"), QByteArray("\n\n"));
    EXPECT_FALSE(books::masterPasswordSet(folder));
    EXPECT_FALSE(books::masterPasswordAccepts(folder, QString()));

    // The content is not a hash, and it must not be compared as plain text either: typing exactly
    // what the file says is refused.
    dir.write(QStringLiteral("Masterpasswort.cfg"), QByteArray("kein Hash\n"));
    EXPECT_FALSE(books::masterPasswordAccepts(folder, QStringLiteral("kein Hash")));

    // The file has to go first, since a folder cannot be created under a name already in use. The
    // folder then stands for a setting that exists but cannot be read as a file.
    QFile::remove(dir.filePath(QStringLiteral("Masterpasswort.cfg")));
    QDir(dir.path()).mkdir(QStringLiteral("Masterpasswort.cfg"));
    EXPECT_FALSE(books::masterPasswordSet(folder));
    EXPECT_FALSE(books::masterPasswordAccepts(folder, QStringLiteral("x")));
}

TEST(MasterPassword, SetAcceptsExactlyAndNeverEmpty) {
    test::TempDataFolder dir;
    const storage::DataFolder folder = dir.folder();
    ASSERT_TRUE(books::setMasterPassword(folder, QStringLiteral("Meister!")).ok());
    const QByteArray content = dir.read(QStringLiteral("Masterpasswort.cfg"));
    EXPECT_TRUE(content.startsWith("$argon2id$")) << content.constData();
    EXPECT_TRUE(content.endsWith('\n'));
    EXPECT_EQ(content.count('\n'), 1);
    EXPECT_FALSE(content.contains("Meister"));
    // In Qt's permission flags the two low hex digits are the rights of group and others, so the
    // mask 0x0077 leaves the owner's own rights out of the check.
    EXPECT_EQ(QFile::permissions(dir.filePath(QStringLiteral("Masterpasswort.cfg"))) & 0x0077, 0)
        << "only the owner may read it";
    EXPECT_TRUE(books::masterPasswordSet(folder));
    EXPECT_TRUE(books::masterPasswordAccepts(folder, QStringLiteral("Meister!")));
    EXPECT_FALSE(books::masterPasswordAccepts(folder, QStringLiteral("meister!")));
    EXPECT_FALSE(books::masterPasswordAccepts(folder, QStringLiteral("Meister")));
    EXPECT_FALSE(books::masterPasswordAccepts(folder, QString()));
    // Written with CR LF by hand: still read.
    dir.write(QStringLiteral("Masterpasswort.cfg"), content.chopped(1) + "\r\n");
    EXPECT_TRUE(books::masterPasswordAccepts(folder, QStringLiteral("Meister!")));

    // Empty and 11 characters lie just outside the allowed 1 to 10. Both must fail before the file
    // is touched, because the earlier password is expected to work afterwards.
    EXPECT_FALSE(books::setMasterPassword(folder, QString()).ok());
    EXPECT_FALSE(books::setMasterPassword(folder, QStringLiteral("12345678901")).ok());
    EXPECT_TRUE(books::masterPasswordAccepts(folder, QStringLiteral("Meister!")))
        << "a refused one changes nothing";

    ASSERT_TRUE(books::removeMasterPassword(folder).ok());
    EXPECT_FALSE(dir.exists(QStringLiteral("Masterpasswort.cfg")));
    // Removing a setting that is already gone succeeds, so callers need not check for it first.
    EXPECT_TRUE(books::removeMasterPassword(folder).ok());
}

TEST(MasterPassword, CheckOfANewOne) {
    EXPECT_EQ(books::checkNewMasterPassword(QString()), books::MasterPasswordCheck::Empty);
    // Ten characters are the longest allowed; the eleventh in the next check makes it too long.
    EXPECT_EQ(books::checkNewMasterPassword(QStringLiteral("1234567890")), books::MasterPasswordCheck::Ok);
    EXPECT_EQ(books::checkNewMasterPassword(QStringLiteral("12345678901")),
              books::MasterPasswordCheck::TooLong);
    // A single blank counts as a character, because the entry is not trimmed before the check for
    // empty.
    EXPECT_EQ(books::checkNewMasterPassword(QStringLiteral(" ")), books::MasterPasswordCheck::Ok);
}

TEST(Access, BookPasswordMasterPasswordAndUnknownBlocks) {
    test::TempDataFolder dir;
    const storage::DataFolder folder = dir.folder();
    const QByteArray block = blockFor(QStringLiteral("Buch1"));
    const QByteArray marker = books::passwordMarker();

    // An empty `Passwort` means the book is open, so no entry is needed.
    EXPECT_EQ(books::checkAccess(books::emptyPasswordBlock(), QByteArray(), QString(), folder),
              Access::Granted);
    EXPECT_EQ(books::checkAccess(block, marker, QStringLiteral("Buch1"), folder), Access::Granted);
    EXPECT_EQ(books::checkAccess(block, marker, QStringLiteral("buch1"), folder), Access::Refused);
    EXPECT_EQ(books::checkAccess(block, marker, QString(), folder), Access::Refused);
    // Any non-empty `Passwort` protects, even bytes this program never writes.
    EXPECT_EQ(books::checkAccess(books::emptyPasswordBlock(), QByteArray("abc"), QString(), folder),
              Access::Refused);
    // The stored bytes are only a sign of protection and are not compared with the entry, so
    // typing abc does not open the book. With no block to match, only a master password can.
    EXPECT_EQ(
        books::checkAccess(books::emptyPasswordBlock(), QByteArray("abc"), QStringLiteral("abc"), folder),
        Access::Refused);

    // Up to here the folder had no master password, so the refusals above rest on the book's own
    // fields. The checks below repeat some of the entries with one set.
    ASSERT_TRUE(books::setMasterPassword(folder, QStringLiteral("Meister")).ok());
    EXPECT_EQ(books::checkAccess(block, marker, QStringLiteral("Meister"), folder), Access::GrantedByMaster);
    // The book's own password still gives plain Granted, so the result tells callers which of the
    // two opened the book.
    EXPECT_EQ(books::checkAccess(block, marker, QStringLiteral("Buch1"), folder), Access::Granted);
    EXPECT_EQ(
        books::checkAccess(books::emptyPasswordBlock(), QByteArray("abc"), QStringLiteral("Meister"), folder),
        Access::GrantedByMaster);
    // An empty entry stays refused for a protected book even when a master password exists.
    EXPECT_EQ(books::checkAccess(block, marker, QString(), folder), Access::Refused);
}

// The owner dialog's password step, one row per situation.
struct EntryCase {
    const char* what;
    const char16_t* stored; // empty: no password
    const char16_t* first;
    const char16_t* second;
    // Whether the folder holds the master password "Meister" before the entries are applied.
    bool masterSet;
    PasswordChange expected;
    const char16_t* afterwards; // the password that opens the book afterwards; empty: none
    // GoogleTest calls this to describe the row in its output, so the situation's name appears
    // instead of raw bytes.
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }
};

class PasswordEntries : public ::testing::TestWithParam<EntryCase> {};

// Builds the fields for one row, applies the two entries and checks the outcome together with the
// state left in the fields. Each row gets a fresh folder, so a master password from one row cannot
// affect another.
TEST_P(PasswordEntries, Apply) {
    const EntryCase& c = GetParam();
    test::TempDataFolder dir;
    if (c.masterSet) {
        ASSERT_TRUE(books::setMasterPassword(dir.folder(), QStringLiteral("Meister")).ok());
    }
    const QString stored = QString::fromUtf16(c.stored);
    // A filler of full block length that differs from the fixed second block, so the checks below
    // can tell whether the step rewrote it.
    const QByteArray oddSecond(51, '\x5A');
    books::PasswordFields fields{books::emptyPasswordBlock(), oddSecond, QByteArray()};
    // A protected book needs both parts: the block to match against and the marker that says there
    // is a password.
    if (!stored.isEmpty()) {
        fields.firstBlock = blockFor(stored);
        fields.passwort = books::passwordMarker();
    }
    // The call below works on `fields` itself, so the state before it has to be copied now.
    const books::PasswordFields before = fields;

    const PasswordChange change = books::applyPasswordEntries(fields, QString::fromUtf16(c.first),
                                                              QString::fromUtf16(c.second), dir.folder());
    EXPECT_EQ(change, c.expected);

    const QString after = QString::fromUtf16(c.afterwards);
    // An empty expectation means the book ends up open, which takes both an empty `Passwort` and
    // the empty block.
    if (after.isEmpty()) {
        EXPECT_TRUE(fields.passwort.isEmpty());
        EXPECT_EQ(fields.firstBlock, books::emptyPasswordBlock());
    } else {
        EXPECT_EQ(fields.passwort, books::passwordMarker());
        EXPECT_EQ(books::matchPasswordBlock(fields.firstBlock, after), BlockMatch::Match);
    }
    // Differing entries end the step before anything is written, so the second block keeps its
    // filler. Every other outcome, even Wrong and Unchanged, puts the fixed second block in place.
    if (change == PasswordChange::Mismatch) {
        EXPECT_EQ(fields.secondBlock, oddSecond);
    } else {
        EXPECT_EQ(fields.secondBlock, books::fixedSecondBlock());
    }
    if (change == PasswordChange::Wrong || change == PasswordChange::Unchanged ||
        change == PasswordChange::Mismatch) {
        // Hashing the same password again would bring a new salt and other bytes, so equality
        // shows that the block was left alone and not rebuilt.
        EXPECT_EQ(fields.firstBlock, before.firstBlock) << "the hash stays byte for byte";
        EXPECT_EQ(fields.passwort, before.passwort);
    }
    // Only these three outcomes call for writing the owner file. Wrong and Unchanged do not,
    // although they replace the second block in memory.
    EXPECT_EQ(books::changesOwnerFile(change), change == PasswordChange::Removed ||
                                                   change == PasswordChange::Set ||
                                                   change == PasswordChange::RemovedByMaster);
}

// The rows show which rule wins. Entries that differ, even in case only, are a Mismatch whatever
// is stored. Two empty ones change nothing. On a book without a password any equal pair is Set,
// even the master password. On a protected book the current password removes the protection, the
// master password does so if one is set, and anything else is Wrong. A change from alt to neu
// therefore takes two passes: alt twice to remove it, then neu twice to set it.
INSTANTIATE_TEST_SUITE_P(
    Situations, PasswordEntries,
    ::testing::Values(
        EntryCase{"BothEmptyNoPassword", u"", u"", u"", false, PasswordChange::Unchanged, u""},
        EntryCase{"BothEmptyWithPassword", u"alt", u"", u"", false, PasswordChange::Unchanged, u"alt"},
        EntryCase{"DifferentEntries", u"alt", u"neu1", u"neu2", false, PasswordChange::Mismatch, u"alt"},
        EntryCase{"DifferentInCaseOnly", u"", u"Neu", u"neu", false, PasswordChange::Mismatch, u""},
        EntryCase{"OneEmpty", u"", u"neu", u"", false, PasswordChange::Mismatch, u""},
        EntryCase{"SetNew", u"", u"Neu 1", u"Neu 1", false, PasswordChange::Set, u"Neu 1"},
        EntryCase{"CurrentRemoves", u"alt", u"alt", u"alt", false, PasswordChange::Removed, u""},
        EntryCase{"CurrentInOtherCase", u"alt", u"ALT", u"ALT", false, PasswordChange::Wrong, u"alt"},
        EntryCase{"CurrentWithTrailingBlank", u"alt", u"alt ", u"alt ", false, PasswordChange::Wrong, u"alt"},
        EntryCase{"OtherWhileOneExists", u"alt", u"neu", u"neu", false, PasswordChange::Wrong, u"alt"},
        EntryCase{"MasterRemoves", u"alt", u"Meister", u"Meister", true, PasswordChange::RemovedByMaster,
                  u""},
        EntryCase{"MasterWithoutSetting", u"alt", u"Meister", u"Meister", false, PasswordChange::Wrong,
                  u"alt"},
        EntryCase{"MasterOnFreeBookSetsIt", u"", u"Meister", u"Meister", true, PasswordChange::Set,
                  u"Meister"}));

TEST(PasswordFields, SurviveTheOwnerRecordCodec) {
    storage::OwnerRecord rec;
    books::PasswordFields fields{books::emptyPasswordBlock(), QByteArray(51, '\0'), QByteArray()};
    // The default-constructed folder is enough, because the book has no password yet and the
    // entries can only set one.
    ASSERT_EQ(books::applyPasswordEntries(fields, QStringLiteral("Haus#1"), QStringLiteral("Haus#1"),
                                          storage::DataFolder()),
              PasswordChange::Set);
    books::putPasswordFields(rec, fields);
    const storage::OwnerRecord back = storage::OwnerRecord::decode(rec.encode());
    const books::PasswordFields read = books::passwordFieldsOf(back);
    EXPECT_EQ(read.passwort, books::passwordMarker());
    // The marker is stored in Windows-1252, where the umlaut is the single byte FC; in UTF-8 it
    // would take two bytes and the text would grow to ten.
    EXPECT_EQ(books::passwordMarker(), QByteArray("gesch\xFCtzt"));
    EXPECT_TRUE(back.hatPasswort());
    EXPECT_EQ(read.firstBlock, fields.firstBlock);
    EXPECT_EQ(read.secondBlock, books::fixedSecondBlock());
    EXPECT_EQ(
        books::checkAccess(read.firstBlock, read.passwort, QStringLiteral("Haus#1"), storage::DataFolder()),
        Access::Granted);
    const QByteArray bytes = rec.encode();
    // The offsets pin the record's layout: the first block fills bytes 471 to 521, and the next 51
    // bytes, 522 to 572, lie before `Passwort` at 573.
    EXPECT_EQ(bytes.mid(471, 51), fields.firstBlock);
    // The text is stored behind a length byte: 9, then the nine bytes of the marker, ten in all.
    EXPECT_EQ(bytes.mid(573, 10), QByteArray("\x09gesch\xFCtzt"));
}

} // namespace
