/*
 * Copies the program's data into a folder named for the day while a small window shows the path
 * being read and the path being written. run() is the whole sequence: it settles and checks the
 * target, shows the window, creates the folders, copies through runOffWindowThread() and reports
 * what was left out. The checks before show() can end the run without any window; after show(),
 * every way out of run() hides the window again. The two read-only edits are the only progress
 * display, and the copy callback fills them.
 */
#include "ereignis/backup/autobackupwindow.h"

#include "core/backup/backupfolders.h"
#include "core/backup/copyengine.h"
#include "core/backup/copyplan.h"
#include "ereignis/backup/copyrunner.h"
#include "ereignis/state/programstate.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace chronik::ereignis {
namespace {

const QString kTitle = QStringLiteral("Automatische Datensicherung");

// The message of a dated folder that cannot be made: "Verzeichnis " and the folder together are cut
// to 92 characters.
QString datedFolderFailed(const QString& dated) {
    // The cut is made before the rest of the sentence is added, so the explanation stays whole.
    // "Verzeichnis " takes 12 of the 92 characters, which leaves 80 for the folder; a longer path
    // loses its end.
    return (QStringLiteral("Verzeichnis ") + QDir::toNativeSeparators(dated)).left(92) +
           QStringLiteral(" kann nicht erstellt werden. ") + QStringLiteral("\n") + QStringLiteral("\n") +
           QStringLiteral("Lesen Sie bitte die Hilfedatei über Datensicherung.") + QStringLiteral("\n");
}

} // namespace

// CustomizeWindowHint drops the usual title bar buttons and only the title is asked back, so the
// frame offers no close box while files are being copied.
AutoBackupWindow::AutoBackupWindow(ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state) {
    setWindowTitle(kTitle);
    setFixedSize(520, 220);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("innen"));
    outer->addWidget(panel_);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(4);
    auto* running = new QLabel(QStringLiteral("Die automatische Datensicherung wird ausgeführt."), panel_);
    auto* wait = new QLabel(QStringLiteral("Bitte warten . . ."), panel_);
    QFont big = running->font();
    big.setBold(true);
    running->setFont(big);
    running->setAlignment(Qt::AlignHCenter);
    wait->setAlignment(Qt::AlignHCenter);
    layout->addWidget(running);
    layout->addWidget(wait);
    layout->addSpacing(10);
    layout->addWidget(new QLabel(QStringLiteral("Quellverzeichniss"), panel_));
    source_ = new QLineEdit(panel_);
    source_->setReadOnly(true);
    layout->addWidget(source_);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("Zielverzeichnis"), panel_));
    destination_ = new QLineEdit(panel_);
    destination_->setReadOnly(true);
    layout->addWidget(destination_);
    layout->addStretch();
}

void AutoBackupWindow::message(const QString& text, bool information) {
    // The floppy check runs before show(), so its messages hang on the parent widget; messages
    // raised later hang on this window.
    state_.platform().message(information ? ui::MessageType::Information : ui::MessageType::Plain, kTitle,
                              text, ui::Buttons::Ok, isVisible() ? this : parentWidget());
}

bool AutoBackupWindow::floppyUsable(const QString& drive) {
    // A drive without medium has no root; QDir does not raise the system's error pop-up.
    const QDir root(drive + QStringLiteral(":/"));
    if (!root.exists()) {
        message(QStringLiteral("Keine Diskette im Laufwerk ") + drive, false);
        return false;
    }
    // An empty disk is reported but still accepted. Hidden and system entries count as content,
    // "." and ".." do not.
    if (root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty()) {
        message(QStringLiteral("Diskette im Laufwerk ") + drive + QStringLiteral(" ist leer !"), false);
    }
    return true;
}

void AutoBackupWindow::run() {
    ui::Platform& platform = state_.platform();
    // 1. The target; a floppy drive must hold a disk.
    const QString base = backup::targetOrDefault(state_.options.Sicherungsordner, platform.homeFolder());
    // A relative target would be written into the working folder.
    const QString relative =
        backup::relativeTargetRefusal(base, backup::defaultTarget(platform.homeFolder()));
    // A refusal text ends the run here, before a window is shown or a folder is created.
    if (!relative.isEmpty()) {
        platform.message(ui::MessageType::Warning, kTitle, relative, ui::Buttons::Ok);
        return;
    }
#ifdef Q_OS_WIN
    const bool windows = true;
#else
    const bool windows = false;
#endif
    // An empty drive name means that the target needs no check for a medium.
    const QString drive = backup::floppyDrive(base, windows);
    if (!drive.isEmpty() && !floppyUsable(drive)) {
        return;
    }
    // 2. The window.
    ui::applyDialogFrame(*this, state_.appearance);
    ui::applyInnerPanel(*panel_, state_.appearance);
    ui::applyListColours(*source_, state_.appearance);
    ui::applyListColours(*destination_, state_.appearance);
    // Paths of an earlier run would otherwise stay visible until the first file is reported.
    source_->clear();
    destination_->clear();
    ui::placeCentred(*this, platform, 0, 50);
    show();
    raise();
    // Lets the window paint now, because creating the folders below does not return to the event
    // loop.
    QApplication::processEvents();
    // 3. The target with its parents.
    const QString baseFolder =
        base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')) ? base : base + QLatin1Char('/');
    // mkpath() also succeeds when the folder is already there, so only a folder that cannot be
    // made ends the run.
    if (!QDir().mkpath(baseFolder)) {
        message(QStringLiteral("Beim Anlegen von ") + QDir::toNativeSeparators(baseFolder) +
                    QStringLiteral(" ist ein Fehler aufgetreten!"),
                false);
        hide();
        return;
    }
    // 4. The dated folder, one level.
    const QString dated = backup::datedFolder(base, platform.today());
    // The result of mkdir() is not looked at; the second isDir() test decides between copying and
    // the failure message.
    if (!QFileInfo(dated).isDir()) {
        QDir().mkdir(dated);
    }
    if (QFileInfo(dated).isDir()) {
        // 5. The files, overwriting those of an earlier backup of the day.
        backup::CopyEngine engine(backup::automaticPlan(state_.dataFolder(), dated));
        // The call hands back the outcome, so the copy is over when the next line runs. Both edits
        // are set before the observer is called, so it sees a matching pair of paths.
        const backup::CopyOutcome outcome = runOffWindowThread(engine, [this](const backup::CopyProgress& p) {
            source_->setText(QDir::toNativeSeparators(p.source));
            destination_->setText(QDir::toNativeSeparators(p.destination));
            if (observer_) {
                observer_();
            }
        });
        if (!outcome.complete()) {
            // The reason of a read or write failure follows the entries that were left out: two
            // entries and one failure give three items below the heading.
            QStringList lines = outcome.leftOut;
            if (!outcome.io) {
                lines << outcome.io.reason();
            }
            state_.platform().message(
                ui::MessageType::Warning, kTitle,
                QStringLiteral("Die Datensicherung wurde nicht vollständig ausgeführt:\n") +
                    lines.join(QLatin1Char('\n')),
                ui::Buttons::Ok, this);
        }
    } else {
        // 6. No dated folder even now.
        platform.beep();
        message(datedFolderFailed(dated), true);
    }
    // 7.
    hide();
}

} // namespace chronik::ereignis
