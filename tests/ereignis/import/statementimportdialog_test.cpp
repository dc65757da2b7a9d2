// The import window: the table of a statement, the edits and ticks, the totals, the rule button,
// the import through the one rewrite with its message, and pictures at two screen sizes.
#include "core/storage/eventbook.h"
#include "ereignis/import/statementimportdialog.h"
#include "ereignis/state/programstate.h"
#include "support/datafolder_fixture.h"
#include "support/files.h"
#include "support/program_harness.h"
#include "support/scriptedplatform.h"

#include "ereignis/import/readprogressdialog.h"

#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace chronik;
using ereignis::StatementImportDialog;
using ereignis::StatementRowsModel;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(CHRONIK_FIXTURES "/import/") + QString::fromUtf8(name);
}

// A stand-in for the AqBanking process: a shell script in a folder of its own that notes each start.
class FakeReader {
public:
    explicit FakeReader(const QByteArray& script) {
        EXPECT_TRUE(dir_.isValid());
        test::writeFile(path(),
                        "#!/bin/sh\necho start >> '" + QFile::encodeName(starts()) + "'\n" + script + "\n");
        QFile(path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path() const { return dir_.filePath(QStringLiteral("auszugleser")); }
    QString starts() const { return dir_.filePath(QStringLiteral("starts")); }

private:
    QTemporaryDir dir_;
};

// Every file below folder with its bytes, to show that nothing was written.
QByteArray folderContents(const QString& folder) {
    QByteArray out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) {
        paths << it.next();
    }
    paths.sort();
    for (const QString& p : paths) {
        out += QFile::encodeName(p) + '\n' + test::fileBytes(p) + '\n';
    }
    return out;
}

// Counts how often a widget is shown.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        shows += e->type() == QEvent::Show;
        return false;
    }
};

class StatementImportWindow : public ::testing::Test {
protected:
    StatementImportWindow() : state_(data_.folder(), platform_) {
        platform_.setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
        platform_.setLocale(QLocale(QLocale::German, QLocale::Germany));
        state_.setActiveBook(QStringLiteral("Haus"));
        state_.owner.Waehrung = QStringLiteral("EUR");
        storage::EventRecord r;
        r.Wann = QStringLiteral("06.01.2026");
        r.Ereignis = QStringLiteral("Stadtwerke Norvik");
        r.Rubrik = QStringLiteral("Energie");
        r.Ausgaben = 42.17;
        r.Termin = QStringLiteral("  .  .    ");
        EXPECT_TRUE(storage::ereignis_einfuegen(data_.folder(), QStringLiteral("Haus"), r));
    }
    QString cell(StatementImportDialog& d, int row, int column) {
        return d.model()->index(row, column).data().toString();
    }

    test::TempDataFolder data_;
    ui::ScriptedPlatform platform_;
    ereignis::ProgramState state_;
};

} // namespace

TEST_F(StatementImportWindow, ShowsTheStatementAndImportsTheTickedRows) {
    StatementImportDialog d(state_);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Kontoauszug importieren"));
    d.formatBox()->setCurrentIndex(d.formatBox()->findText(QStringLiteral("CAMT.052/053 (XML)")));
    d.readFile(fixture("camt053_v08.xml"));
    ASSERT_EQ(d.model()->rowCount(), 2);
    EXPECT_EQ(cell(d, 0, StatementRowsModel::Date), QStringLiteral("05.01.2026"));
    EXPECT_EQ(cell(d, 0, StatementRowsModel::Name), QStringLiteral("Stadtwerke Norvik"));
    EXPECT_EQ(cell(d, 0, StatementRowsModel::Category), QStringLiteral("Energie"));
    EXPECT_EQ(cell(d, 0, StatementRowsModel::Amount), QStringLiteral("-42,17 €"));
    EXPECT_EQ(cell(d, 0, StatementRowsModel::Note), QStringLiteral("schon im Buch"));
    EXPECT_EQ(d.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(cell(d, 1, StatementRowsModel::Amount), QStringLiteral("2.500,00 €"));
    EXPECT_EQ(d.model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(d.totalsLabel()->text(),
              QStringLiteral("Angehakt: 1 Buchungen   Einnahmen: 2.500,00 €   Ausgaben: 0,00 €"));
    EXPECT_TRUE(d.importButton()->isEnabled());

    // Name, category and place are edited in the table.
    d.model()->setData(d.model()->index(1, StatementRowsModel::Category), QStringLiteral("Gehalt"),
                       Qt::EditRole);
    d.model()->setData(d.model()->index(1, StatementRowsModel::Place), QStringLiteral("Girokonto"),
                       Qt::EditRole);
    d.model()->setData(d.model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(d.totalsLabel()->text(),
              QStringLiteral("Angehakt: 2 Buchungen   Einnahmen: 2.500,00 €   Ausgaben: 42,17 €"));
    d.model()->setData(d.model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);

    // The selected row becomes a rule.
    d.table()->setCurrentIndex(d.model()->index(1, StatementRowsModel::Name));
    ASSERT_TRUE(d.ruleButton()->isEnabled());
    QTest::mouseClick(d.ruleButton(), Qt::LeftButton);
    EXPECT_EQ(test::fileBytes(data_.filePath(QStringLiteral("Haus.regeln"))),
              QByteArray("Muster GmbH\tGehalt\n"));

    test::saveScreenshot(d, QStringLiteral("kontoauszug-1280x1024"));
    QTest::mouseClick(d.importButton(), Qt::LeftButton);
    ASSERT_EQ(platform_.messages().size(), 2);
    EXPECT_EQ(platform_.messages()[0].text,
              QStringLiteral("Gemerkt: „Muster GmbH“ kommt in die Rubrik „Gehalt“."));
    EXPECT_EQ(platform_.messages()[1].text,
              QStringLiteral("Importiert: 1\nSchon im Buch, ausgelassen: 1\nAbgewiesen: 0"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    storage::EventRecord second;
    ASSERT_TRUE(storage::ereignis_lesen(data_.folder(), QStringLiteral("Haus"), 2, second));
    EXPECT_EQ(second.Ereignis, QStringLiteral("Muster GmbH"));
    EXPECT_EQ(second.Rubrik, QStringLiteral("Gehalt"));
    EXPECT_EQ(second.Wo, QStringLiteral("Girokonto"));
    EXPECT_EQ(second.Einnahmen, 2500.0);
}

// The window wears the program's dialog colours, not the plain style's grey.
TEST_F(StatementImportWindow, TakesTheDialogColoursOfTheAppearanceSettings) {
    state_.appearance.UmrandungFarbe = 0x00336699; // Windows order: blue 0x33, green 0x66, red 0x99
    state_.appearance.InnenFarbe = 0x00CCDDEE;
    StatementImportDialog d(state_);
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(d.findChild<QGroupBox*>()->palette().color(QPalette::Window), QColor(0xEE, 0xDD, 0xCC));
}

TEST_F(StatementImportWindow, PartlyReadFileTicksNothingAndSaysWhy) {
    platform_.setScreen(QSize(800, 600), QRect(0, 0, 800, 560), 96);
    StatementImportDialog d(state_);
    d.readFile(fixture("camt053_cut.xml"));
    // Found by trying: the CAMT reader's part is shown.
    d.readFile(fixture("camt053_cut.xml"));
    EXPECT_EQ(
        d.statusLabel()->text(),
        QStringLiteral("Die Datei „%1“ konnte nicht als Kontoauszug gelesen werden.\nXML-Fehler in Zeile 24: "
                       "Premature end of document.\nDie Datei wurde nur teilweise gelesen.")
            .arg(fixture("camt053_cut.xml")));
    ASSERT_EQ(d.model()->rowCount(), 1);
    EXPECT_EQ(d.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(d.importButton()->isEnabled());

    // The own mapping's fields show for "Spalten selbst zuordnen".
    d.formatBox()->setCurrentIndex(d.formatBox()->findText(QStringLiteral("Spalten selbst zuordnen")));
    d.show();
    EXPECT_TRUE(d.mappingBox()->isVisible());
    QApplication::processEvents();
    EXPECT_LE(d.frameGeometry().width(), 800);
    EXPECT_LE(d.frameGeometry().height(), 560);
    EXPECT_LE(d.minimumSizeHint().width(), 780);
    test::saveScreenshot(d, QStringLiteral("kontoauszug-800x600"));
    d.readFile(fixture("csv_mapping.csv"));
    EXPECT_EQ(d.model()->rowCount(), 0); // the mapping's default columns give no amount here
    d.close();

    d.formatBox()->setCurrentIndex(0);
    state_.owner.Waehrung = QStringLiteral("DM");
    d.readFile(fixture("camt053_v02.xml"));
    EXPECT_EQ(d.statusLabel()->text(),
              QStringLiteral("Gelesen als CAMT.\nDie Währung des Buchs („DM“) ist keine bekannte Währung."));
    EXPECT_EQ(d.model()->index(1, StatementRowsModel::Note).data().toString(),
              QStringLiteral("andere Währung (EUR)"));
}

// "Automatisch erkennen" reads no CSV file: the window says where its bank's profile is chosen, and
// reads it once the profile is.
TEST_F(StatementImportWindow, CsvFileInAutomaticDetectionPointsToTheProfiles) {
    StatementImportDialog d(state_);
    const QString hint = QStringLiteral(
        "Eine CSV-Datei erkennt „Automatisch erkennen“ nicht: wählen Sie unter „Format“ das Profil "
        "Ihrer Bank oder „Spalten selbst zuordnen“.");
    d.readFile(fixture("csv_dkb.csv"));
    EXPECT_EQ(d.model()->rowCount(), 0);
    QStringList lines = d.statusLabel()->text().split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Die Datei „%1“ konnte nicht als Kontoauszug gelesen werden.")
                            .arg(fixture("csv_dkb.csv")));
    EXPECT_EQ(lines[2], hint);

    // Another file nothing reads gets no such hint.
    d.readFile(fixture("binary.bin"));
    EXPECT_FALSE(d.statusLabel()->text().contains(hint));

    d.formatBox()->setCurrentIndex(
        d.formatBox()->findText(QStringLiteral("CSV: Profile for Deutsche Kreditbank CSV files")));
    d.readFile(fixture("csv_dkb.csv"));
    EXPECT_EQ(d.model()->rowCount(), 2);
    EXPECT_EQ(d.statusLabel()->text(), QString());
}

// A read through the AqBanking process that takes long shows its progress window while the window
// goes on answering; "Abbrechen" kills the process, ends the search for a profile and reads nothing.
TEST_F(StatementImportWindow, LongReadShowsItsProgressAndCanBeStopped) {
    const FakeReader hanging("exec sleep 30");
    const QByteArray before = folderContents(data_.path());
    StatementImportDialog d(state_);
    d.setReadHelper({hanging.path(), 20});
    d.formatBox()->setCurrentIndex(d.formatBox()->findText(QStringLiteral("MT940 (SWIFT-MT940)")));
    ASSERT_GT(d.formatBox()->currentIndex(), 0);
    QString shownText, shownTitle;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (d.readProgress()->isVisible()) {
            shownText = d.readProgress()->textLabel()->text();
            shownTitle = d.readProgress()->windowTitle();
            watch.stop();
            test::saveScreenshot(*d.readProgress(), QStringLiteral("kontoauszug-lesen"));
            QTest::mouseClick(d.readProgress()->cancelButton(), Qt::LeftButton);
        }
    });
    watch.start();
    d.readFile(fixture("mt940_fints.sta"));
    EXPECT_EQ(shownText, QStringLiteral("Kontoauszug „mt940_fints.sta“ wird gelesen …"));
    EXPECT_EQ(shownTitle, QStringLiteral("Kontoauszug importieren"));
    EXPECT_FALSE(d.readProgress()->isVisible());
    EXPECT_EQ(d.statusLabel()->text(), QStringLiteral("Das Einlesen wurde abgebrochen."));
    EXPECT_EQ(d.model()->rowCount(), 0);
    EXPECT_FALSE(d.importButton()->isEnabled());
    EXPECT_EQ(test::fileBytes(hanging.starts()), QByteArray("start\n"));
    EXPECT_EQ(folderContents(data_.path()), before);
}

// A read that ends before the window's delay shows no progress window (the delay is made long here,
// so that a busy machine cannot make the read slower than it); a crash gives its message.
TEST_F(StatementImportWindow, QuickReadsShowNoProgress) {
    const FakeReader crashing("kill -SEGV $$");
    const QByteArray before = folderContents(data_.path());
    StatementImportDialog d(state_);
    const ShowCounter counter(d.readProgress());
    d.readProgress()->setShowAfter(20000);
    d.formatBox()->setCurrentIndex(d.formatBox()->findText(QStringLiteral("MT940 (SWIFT-MT940)")));
    d.setReadHelper({crashing.path(), 20});
    d.readFile(fixture("mt940_fints.sta"));
    EXPECT_EQ(d.statusLabel()->text(),
              QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden: das Einlesen ist abgebrochen.")
                  .arg(fixture("mt940_fints.sta")));
    EXPECT_EQ(d.model()->rowCount(), 0);
    EXPECT_EQ(folderContents(data_.path()), before);

    d.setReadHelper(import::AqHelper::besideProgram());
    d.readFile(fixture("mt940_fints.sta"));
    EXPECT_GT(d.model()->rowCount(), 0);
    EXPECT_EQ(counter.shows, 0);
    EXPECT_EQ(d.readProgress()->textLabel()->text(), QString());
}
