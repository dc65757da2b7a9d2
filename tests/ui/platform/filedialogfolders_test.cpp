// File dialogs of one kind open in the folder the last one of that kind chose from, kept in the
// data folder's Norvik-Chronik.ini.
#include "support/datafolder_fixture.h"
#include "support/scriptedplatform.h"
#include "ui/platform/qtplatform.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace chronik::ui;
using chronik::test::TempDataFolder;

namespace {

// Builds a request whose folder is only the caller's suggestion; the platform replaces it when it
// has kept a folder for the kind.
FileDialogRequest request(FileKind kind, const QString& fallback) {
    FileDialogRequest r;
    r.title = QStringLiteral("Export");
    r.folder = fallback;
    r.filter = QStringLiteral("CSV-Dateien (*.csv)");
    r.kind = kind;
    return r;
}

// The folder the latest dialog was really opened with, after the platform has put a kept one in
// place of the suggestion. At least one dialog must have been opened, since constLast needs a
// non-empty list.
QString startedIn(const ScriptedPlatform& p) {
    return p.fileDialogs().constLast().request.folder;
}

TEST(FileDialogFolders, ADialogOpensWhereTheLastOfItsKindChoseAndTheFolderSurvivesARestart) {
    // One folder holds the ini file and serves as the caller's suggestion, the other holds the
    // chosen files, so the two origins of a start folder cannot be confused.
    TempDataFolder data;
    TempDataFolder elsewhere;
    // The folder must really exist, because a kept folder that is gone is passed over, as the last
    // step of this test shows. Its name has an umlaut and a blank, which the ini file has to keep.
    QDir().mkpath(elsewhere.filePath(QStringLiteral("Auszüge 2024")));
    const QString exports = elsewhere.path();
    const QString statements = elsewhere.filePath(QStringLiteral("Auszüge 2024"));
    const QString fallback = data.path();
    {
        // This platform lives only inside the block; its end stands for the end of the program, so
        // whatever the later one knows must come from the ini file.
        ScriptedPlatform p;
        p.keepFoldersIn(data.folder());
        // Nothing kept yet: the caller's folder.
        p.answerFileDialog(exports + QStringLiteral("/liste.csv"));
        ASSERT_TRUE(p.saveFileName(request(FileKind::Export, fallback)));
        EXPECT_EQ(startedIn(p), fallback);
        // The same kind opens where it chose; other kinds, and dialogs of no kind, do not.
        p.answerFileDialog(std::nullopt);
        // The answer is a cancel, so this call looks at the start folder without changing the kept
        // one.
        p.saveFileName(request(FileKind::Export, fallback));
        EXPECT_EQ(startedIn(p), exports);
        p.answerFileDialog(std::nullopt);
        p.saveFileName(request(FileKind::Pdf, fallback));
        EXPECT_EQ(startedIn(p), fallback);
        p.answerFileDialog(statements + QStringLiteral("/juni.xml"));
        // A file is chosen here, in the statements folder, but for no kind; the Statement dialog
        // that follows must therefore still open in the fallback.
        p.openFileName(request(FileKind::None, fallback));
        p.answerFileDialog(std::nullopt);
        p.openFileName(request(FileKind::Statement, fallback));
        EXPECT_EQ(startedIn(p), fallback) << "a dialog of no kind kept its folder";
        // An open dialog keeps its folder beside the save dialog's; a cancelled one changes nothing.
        p.answerFileDialog(statements + QStringLiteral("/juni.xml"));
        p.openFileName(request(FileKind::Statement, fallback));
        p.answerFileDialog(std::nullopt);
        p.saveFileName(request(FileKind::Export, fallback));
        EXPECT_EQ(startedIn(p), exports);
        EXPECT_TRUE(p.unexpected().isEmpty()) << p.unexpected().join('\n').toStdString();
    }
    // The whole file is compared: it has entries for the two kinds from which a file was chosen,
    // and none for the cancelled Pdf dialog or the dialog of no kind.
    EXPECT_EQ(QString::fromUtf8(data.read(QStringLiteral("Norvik-Chronik.ini"))),
              QStringLiteral("[Ordner]\nExport=%1\nKontoauszug=%2\n").arg(exports, statements));

    // The next run opens each kind where the last run left it.
    ScriptedPlatform next;
    next.keepFoldersIn(data.folder());
    // Export was kept by a save dialog and is asked for here by an open dialog: the kind decides,
    // not the direction. CalendarImport was never used and so gets the caller's folder.
    for (const auto& [kind, folder] :
         {std::pair{FileKind::Export, exports}, std::pair{FileKind::Statement, statements},
          std::pair{FileKind::CalendarImport, fallback}}) {
        next.answerFileDialog(std::nullopt);
        next.openFileName(request(kind, fallback));
        EXPECT_EQ(startedIn(next), folder) << fileKindKey(kind).toStdString();
    }
    // A kept folder removed since: the caller's folder again.
    ASSERT_TRUE(QDir(statements).removeRecursively());
    next.answerFileDialog(std::nullopt);
    next.openFileName(request(FileKind::Statement, fallback));
    EXPECT_EQ(startedIn(next), fallback);
}

// The real dialog opens in the kept folder.
TEST(FileDialogFolders, QtsDialogOpensInTheKeptFolder) {
    TempDataFolder data;
    TempDataFolder elsewhere;
    QtPlatform platform;
    platform.keepFoldersIn(data.folder());
    QString shownIn;
    // Has to be called before the dialog is opened, as saveFileName blocks until it closes; the
    // timer fires inside the dialog's own event loop. A name in select is chosen and accepted, an
    // empty one cancels.
    const auto whenShown = [&shownIn](const QString& select) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, select, &shownIn] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    // Stopped before the dialog is touched so that no later tick handles it again;
                    // deleteLater is used because the timer is still emitting its signal.
                    timer->stop();
                    timer->deleteLater();
                    // Read before a file is selected, since selecting one in another folder
                    // changes the dialog's directory.
                    shownIn = dialog->directory().absolutePath();
                    if (select.isEmpty()) {
                        dialog->reject();
                    } else {
                        dialog->selectFile(select);
                        // Called by name because accept() is protected in QFileDialog.
                        QMetaObject::invokeMethod(dialog, "accept");
                    }
                    return;
                }
            }
        });
        timer->start();
    };
    whenShown(elsewhere.filePath(QStringLiteral("Buch.pdf")));
    EXPECT_EQ(platform.saveFileName(request(FileKind::Pdf, data.path())),
              std::optional<QString>(elsewhere.filePath(QStringLiteral("Buch.pdf"))));
    // Nothing was kept for Pdf yet, so the first dialog opened in the suggested folder; the file
    // accepted in it makes the next one open in the other folder.
    EXPECT_EQ(shownIn, data.path());
    whenShown(QString());
    EXPECT_EQ(platform.saveFileName(request(FileKind::Pdf, data.path())), std::nullopt);
    EXPECT_EQ(shownIn, elsewhere.path());
}

} // namespace
