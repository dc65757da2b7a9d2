// Inside the data folder nothing is written through a symbolic link: every kind of write refuses an
// entry (or a folder below the data folder) that is a link, names the link, and leaves the file it
// points to byte for byte as it was. Outside the data folder links are followed.
#include "core/books/password.h"
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/keptcopy.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "core/storage/safewriter.h"

#include "support/datafolder_fixture.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace chronik::storage {
namespace {

// Rubrik and Ereignis are fixed, so two records built here differ in their date alone. The book
// cases below choose the place of an insertion through that date.
EventRecord event(const QString& wann) {
    EventRecord e;
    e.Ereignis = QStringLiteral("Hecke");
    e.Rubrik = QStringLiteral("Garten");
    e.Wann = wann;
    return e;
}

// One way of writing, with the link put in its path. An empty outside makes the target a folder,
// otherwise a file with these bytes; link and refused are relative to the data folder.
struct LinkCase {
    const char* name;
    QString link;       // the entry of the data folder made a link ("Dokumente" for a folder)
    QByteArray outside; // what the link's target outside the folder holds (a folder when empty)
    std::function<IoResult(const DataFolder&)> write;
    QString refused; // the path the message names, below the data folder
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LinkCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkRule : public ::testing::TestWithParam<LinkCase> {};

// The order matters: the target is made first, then the link, then the folder is listed, and the
// write runs last. What follows compares the message, the target, the link and the folder listing
// with the state before the write.
TEST_P(LinkRule, NothingIsWrittenThroughALinkAndTheMessageNamesIt) {
    const LinkCase& c = GetParam();
    // The data folder is a subfolder named Chronik, which leaves room beside it, in outerPath, for
    // a target that lies outside the data folder.
    test::TempDataFolder d(QStringLiteral("Chronik"));
    const QString target = d.outerPath() + QStringLiteral("/notes");
    if (c.outside.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(target));
        QFile f(target + QStringLiteral("/Rechnung.jpg"));
        // The 12 is the length of "outside jpeg"; a short write would spoil the later comparison,
        // so it stops the test here.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("outside jpeg") == 12);
    } else {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.outside) == c.outside.size());
    }
    // A relative link is resolved from the folder that holds it: ../notes in Chronik leads to
    // notes in outerPath, which is the target made above.
    ASSERT_TRUE(QFile::link(QStringLiteral("../notes"), d.filePath(c.link)));
    // Taken after the link is made, so the link belongs to the expected entries and anything more
    // is left over from the write.
    const QStringList before =
        QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const IoResult r = c.write(d.folder());

    EXPECT_FALSE(r.ok());
    // The message holds the full path of the link itself. For a document below Dokumente that is
    // the folder, not the file that was to be written.
    EXPECT_EQ(r.reason().toStdString(),
              (QStringLiteral("\u201E") + d.filePath(c.refused) +
               QStringLiteral("\u201C ist eine Verknüpfung. Norvik-Chronik schreibt "
                              "nicht durch Verknüpfungen."))
                  .toStdString());
    // The listing catches a new file such as Neu.jpg arriving through the link; the content check
    // catches Rechnung.jpg being overwritten, which leaves the listing unchanged.
    if (c.outside.isEmpty()) {
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Rechnung.jpg")});
        QFile f(target + QStringLiteral("/Rechnung.jpg"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("outside jpeg"));
    } else {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE, so that a failure does not print thousands of bytes.
        EXPECT_TRUE(f.readAll() == c.outside) << "the file outside changed";
        // Exactly the data folder and the target: a temporary file or a kept copy beside the
        // target would show up here.
        EXPECT_EQ(QDir(d.outerPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("Chronik"), QStringLiteral("notes")}));
    }
    // A write that renames a new file over the link would leave the target intact and pass the
    // checks above, but the entry would then be a plain file.
    EXPECT_TRUE(QFileInfo(d.filePath(c.link)).isSymLink()) << "the link itself stays";
    EXPECT_EQ(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before)
        << "nothing is left in the folder";
}

const QByteArray kNotes = QByteArray(12690, 'n');
// A whole record dated 01.03.2026, so the insertions below can fall before or after it.
const QByteArray kOneEvent = event(QStringLiteral("01.03.2026")).encode();

// The last argument makes the case's name part of the test's name, so names must be unique and
// consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EveryWrite, LinkRule,
    ::testing::Values(
        LinkCase{"Settings", "Ereignis.opt", kNotes,
                 [](const DataFolder& f) { return optionen_speichern(f, OptionsRecord{}); }, "Ereignis.opt"},
        LinkCase{"SettingsReadAtStart", "Ereignis.opt", QByteArray(100, 'n'),
                 [](const DataFolder& f) {
                     // Reading the settings is held to the same refusal; the result's io part is
                     // checked and the record itself is ignored.
                     OptionsRecord rec;
                     return optionen_lesen(f, rec).io;
                 },
                 "Ereignis.opt"},
        LinkCase{"BookAppend", "Haus.was", kOneEvent,
                 [](const DataFolder& f) {
                     // 02.03.2026 is later than the 01.03.2026 in the file, so by date the new
                     // record belongs at the end.
                     return ereignis_einfuegen(f, QStringLiteral("Haus"), event(QStringLiteral("02.03.2026")),
                                               nullptr, nullptr);
                 },
                 "Haus.was"},
        LinkCase{"BookRewrite", "Haus.was", kOneEvent,
                 [](const DataFolder& f) {
                     // 01.01.2026 is earlier than the 01.03.2026 in the file, so the new record
                     // belongs in front and the existing one would have to move.
                     return ereignis_einfuegen(f, QStringLiteral("Haus"), event(QStringLiteral("01.01.2026")),
                                               nullptr, nullptr);
                 },
                 "Haus.was"},
        LinkCase{"BookDelete", "Haus.was", kOneEvent,
                 [](const DataFolder& f) { return ereignis_loeschen(f, QStringLiteral("Haus"), 1, nullptr); },
                 "Haus.was"},
        LinkCase{"BookCreate", "Haus.was", kNotes,
                 [](const DataFolder& f) { return buchdatei_anlegen(f, QStringLiteral("Haus")); },
                 "Haus.was"},
        LinkCase{
            "Owner", "Haus.sti", kNotes,
            [](const DataFolder& f) { return stamm_speichern(f, QStringLiteral("Haus"), OwnerRecord{}); },
            "Haus.sti"},
        LinkCase{"Appointments", "Termin.trm", QByteArray(744, 't'),
                 [](const DataFolder& f) {
                     AppointmentRecord a;
                     a.Termin = QStringLiteral("Zahnarzt");
                     a.Datum = QStringLiteral("01.03.2026");
                     return termin_einfuegen(f, a, nullptr);
                 },
                 "Termin.trm"},
        LinkCase{"TornBookKeepsNoRest", "Haus.was", kOneEvent + QByteArray("tail"),
                 [](const DataFolder& f) {
                     // The same insertion as in BookAppend, but four bytes follow the whole
                     // record. The folder listings prove that no copy of this rest is put aside
                     // before the refusal.
                     return ereignis_einfuegen(f, QStringLiteral("Haus"), event(QStringLiteral("02.03.2026")),
                                               nullptr, nullptr);
                 },
                 "Haus.was"},
        LinkCase{"KeptCopyOfADamagedSetting", "Ereignis.opt", QByteArray(10, 'n'),
                 [](const DataFolder& f) { return keepDamaged(f.file(QStringLiteral("Ereignis.opt")), "x"); },
                 "Ereignis.opt"},
        LinkCase{"MasterPassword", "Masterpasswort.cfg", kNotes,
                 [](const DataFolder& f) { return books::setMasterPassword(f, QStringLiteral("geheim123")); },
                 "Masterpasswort.cfg"},
        LinkCase{"Document", "Dokumente", QByteArray(),
                 [](const DataFolder& f) {
                     // The third argument is the folder below which links are refused.
                     // Rechnung.jpg exists behind the link and is itself a plain file, so the
                     // refusal has to come from looking at its parent folder.
                     return writeWholeFile(f.path() + QStringLiteral("/Dokumente/Rechnung.jpg"), "jpeg",
                                           f.path());
                 },
                 "Dokumente"},
        LinkCase{"NewDocumentInALinkedFolder", "Dokumente", QByteArray(),
                 [](const DataFolder& f) {
                     // Neu.jpg does not exist yet, so there is no entry to examine but the linked
                     // folder.
                     return writeWholeFile(f.path() + QStringLiteral("/Dokumente/Neu.jpg"), "jpeg", f.path());
                 },
                 "Dokumente"}),
    [](const ::testing::TestParamInfo<LinkCase>& i) { return std::string(i.param.name); });

// A target the user picks outside the data folder is written as any program writes it: through a
// linked folder, and through a link to the file.
TEST(LinkRule, OutsideTheDataFolderLinksAreFollowed) {
    test::TempDataFolder d(QStringLiteral("Chronik"));
    ASSERT_TRUE(QDir().mkpath(d.outerPath() + QStringLiteral("/Ablage")));
    ASSERT_TRUE(
        QFile::link(d.outerPath() + QStringLiteral("/Ablage"), d.outerPath() + QStringLiteral("/PDFs")));
    // Written through PDFs and read back under Ablage, which shows that the file landed in the
    // real folder.
    ASSERT_TRUE(writeFollowingLinks(d.outerPath() + QStringLiteral("/PDFs/Liste.pdf"), "%PDF-1.4").ok());
    QFile pdf(d.outerPath() + QStringLiteral("/Ablage/Liste.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.readAll(), QByteArray("%PDF-1.4"));

    ASSERT_TRUE(
        QFile::link(QStringLiteral("Ablage/Liste.pdf"), d.outerPath() + QStringLiteral("/Verweis.pdf")));
    // The new text differs from the first in its last digit, so the reading below cannot pass on
    // the old content.
    ASSERT_TRUE(writeFollowingLinks(d.outerPath() + QStringLiteral("/Verweis.pdf"), "%PDF-1.7").ok());
    // An open QFile cannot be opened again, and opening by path also finds a file that has been
    // replaced by rename.
    pdf.close();
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.readAll(), QByteArray("%PDF-1.7"));
    // Following the link means changing its target; the link must not be replaced by a file.
    EXPECT_TRUE(QFileInfo(d.outerPath() + QStringLiteral("/Verweis.pdf")).isSymLink());
}

// The data folder itself may be reached through a link (an installation folder linked elsewhere):
// only what lies below it is checked.
TEST(LinkRule, ADataFolderReachedThroughALinkIsWritten) {
    test::TempDataFolder d(QStringLiteral("Chronik"));
    const QString linked = d.outerPath() + QStringLiteral("/Verknüpft");
    ASSERT_TRUE(QFile::link(d.path(), linked));
    ASSERT_TRUE(QDir(d.path()).mkdir(QStringLiteral("Dokumente")));
    // The linked path is given both as the start of the file's path and as the data folder, so the
    // link lies at the root of the check and not below it.
    ASSERT_TRUE(writeWholeFile(linked + QStringLiteral("/Dokumente/a.jpg"), "jpeg", linked).ok());
    EXPECT_EQ(d.read(QStringLiteral("Dokumente/a.jpg")), QByteArray("jpeg"));
    ASSERT_TRUE(optionen_speichern(DataFolder(linked), OptionsRecord{}).ok());
    // Looked up through the folder's own path, not the link, to show where the settings arrived.
    EXPECT_TRUE(QFileInfo(d.filePath(QStringLiteral("Ereignis.opt"))).isFile());
}

} // namespace
} // namespace chronik::storage
