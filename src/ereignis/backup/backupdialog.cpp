/*
 * Copies the data folder into a dated folder and brings chosen files back, on two tabs that share
 * one action button, one folder model and one progress dialog. Changing the tab prepares the new
 * page from scratch, and the button calls backUp() or restore() according to the tab in front.
 * Both build a plan, run a CopyEngine through progress_ and report the outcome. The target in
 * state_.options.Sicherungsordner feeds both pages. After a restore into the data folder, the
 * records held in memory are read again, since they would no longer match the files.
 * openFromMainWindow() and closed() frame each use of the dialog.
 */
#include "ereignis/backup/backupdialog.h"

#include "core/backup/backupfolders.h"
#include "core/backup/copyengine.h"
#include "core/backup/copyplan.h"
#include "core/backup/restoremarker.h"
#include "core/storage/appearance.h"
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "core/storage/screenlayout.h"
#include "core/storage/version.h"
#include "core/text/placement.h"
#include "ereignis/backup/copyprogressdialog.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/busycursor.h"
#include "ui/widgets/placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace chronik::ereignis {
namespace {

const QString kBackupTitle = QStringLiteral("Norvik-Chronik Datensicherung");
const QString kRestoreTitle = QStringLiteral("Norvik-Chronik Datenwiederherstellung");
constexpr int kButtonWidth = 130;
constexpr int kButtonRowHeight = 46;

// The edits and the stored target use the platform's separators, while folder work uses "/". A
// target therefore goes through fromNativeSeparators() before a folder name is built from it.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The hourglass while the dialog reads; restored when the scope ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, and each restore takes one off. A copied guard would take off a
    // cursor that it never put on.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QLabel* label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // Plain text keeps Qt from guessing whether the text is markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QTreeView* folderTree(QFileSystemModel* model, QWidget* parent) {
    auto* tree = new QTreeView(parent);
    tree->setModel(model);
    // Only column 0, the folder name, stays visible. The columns come from the model, so it has to
    // be set before they are hidden.
    for (int column = 1; column < model->columnCount(); ++column) {
        tree->hideColumn(column);
    }
    tree->setHeaderHidden(true);
    return tree;
}

// Marks path in the tree, its parents opened (the model loads the folders asynchronously).
void showInTree(QTreeView& tree, QFileSystemModel& model, const QString& path) {
    const QModelIndex at = model.index(QDir::fromNativeSeparators(path));
    // A path unknown to the model leaves the tree as it was.
    if (!at.isValid()) {
        return;
    }
    for (QModelIndex parent = at.parent(); parent.isValid(); parent = parent.parent()) {
        tree.expand(parent);
    }
    // This raises the same currentChanged signal as a move by the user, which is why showFolder()
    // sets showing_ around the call.
    tree.setCurrentIndex(at);
    tree.scrollTo(at);
}

} // namespace

BackupDialog::BackupDialog(ProgramHost& host, QWidget* parent)
    : QDialog(parent), host_(host), state_(host.state()) {
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(kBackupTitle);

    // One model of the computer's folders for both trees; it loads asynchronously, from the first
    // opening on.
    folders_ = new QFileSystemModel(this);
    // The model holds folders and drives but no files; the restore page lists the files of a
    // folder itself, in fileList_.
    folders_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->setSpacing(0);
    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildBackupPage(), QStringLiteral("Datensicherung"));
    tabs_->addTab(buildRestorePage(), QStringLiteral("Datenwiederherstellung"));
    layout->addWidget(tabs_, 1);

    buttonRow_ = new QWidget(this);
    buttonRow_->setFixedHeight(kButtonRowHeight);
    action_ = new QPushButton(QStringLiteral("Daten sichern >>"), buttonRow_);
    quit_ = new QPushButton(QStringLiteral("Beenden"), buttonRow_);
    help_ = new QPushButton(QStringLiteral("Hilfe ?"), buttonRow_);
    for (QPushButton* b : {action_, quit_, help_}) {
        b->setFixedSize(kButtonWidth, 30);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one while the focus is in an edit.
        b->setAutoDefault(false);
        // Centres the buttons vertically: (46 - 30) / 2 leaves 8 pixels above and below. All three
        // start at x = 0 and are spread out in resizeEvent().
        b->move(0, (kButtonRowHeight - 30) / 2);
    }
    layout->addWidget(buttonRow_);
    progress_ = new CopyProgressDialog(state_, this);

    // Connected only after the pages and buttons exist. Adding the first tab already changes the
    // current index, and pageChanged() would then use action_ and buttonRow_ before they are
    // created.
    connect(tabs_, &QTabWidget::currentChanged, this, &BackupDialog::pageChanged);
    connect(action_, &QPushButton::clicked, this, [this] { onRestorePage() ? restore() : backUp(); });
    connect(quit_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connectWindowHelp(state_.platform(), *this, help_, [this] { return onRestorePage() ? 1600 : 1550; });
    // finished is emitted for done(), Escape and the close box alike, so closed() is the one place
    // that gives the screen back to the main window.
    connect(this, &QDialog::finished, this, &BackupDialog::closed);
    resize(720, 580);
}

BackupDialog::~BackupDialog() = default;

QWidget* BackupDialog::buildBackupPage() {
    // Created without a parent, because addTab() in the constructor takes it over.
    backupPanel_ = new QWidget;
    // Qt leaves the background of a child widget to its parent unless this is set, and the prepare
    // methods give the panel a colour of its own.
    backupPanel_->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(backupPanel_);
    v->setContentsMargins(14, 12, 14, 10);
    v->setSpacing(4);
    v->addWidget(label(QStringLiteral("Kopiere Dateien von Quellverzeichnis:"), backupPanel_));
    sourceEdit_ = new QLineEdit(backupPanel_);
    sourceEdit_->setReadOnly(true);
    v->addWidget(sourceEdit_);
    v->addSpacing(6);
    v->addWidget(
        label(QStringLiteral("Kopiere Dateien nach Zielverzeichnis:          (Das Datum wird automatisch "
                             "angefügt)"),
              backupPanel_));
    targetEdit_ = new QLineEdit(backupPanel_);
    v->addWidget(targetEdit_);
    v->addSpacing(6);
    v->addWidget(label(QStringLiteral("Wählen Sie bei Bedarf ein anderes Zielverzeichnis."), backupPanel_));
    targetTree_ = folderTree(folders_, backupPanel_);
    v->addWidget(targetTree_, 1);
    autoBox_ = new QCheckBox(QStringLiteral("Automatische Datensicherung nach Programmende."), backupPanel_);
    v->addWidget(autoBox_);

    // textEdited comes only from the user's typing, not from setText(). Filling the edit from the
    // program therefore writes no options; code that wants the text stored has to do so itself.
    connect(targetEdit_, &QLineEdit::textEdited, this, &BackupDialog::targetTyped);
    connect(autoBox_, &QCheckBox::clicked, this, &BackupDialog::autoBackupClicked);
    followUser(*targetTree_, [this](const QString& path) { chooseTargetFolder(path); });
    return backupPanel_;
}

QWidget* BackupDialog::buildRestorePage() {
    restorePanel_ = new QWidget;
    restorePanel_->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(restorePanel_);
    v->setContentsMargins(14, 12, 14, 10);
    v->setSpacing(4);
    v->addWidget(label(QStringLiteral("Kopiere Dateien von Backup Verzeichnis:"), restorePanel_));
    restoreFromEdit_ = new QLineEdit(restorePanel_);
    restoreFromEdit_->setReadOnly(true);
    v->addWidget(restoreFromEdit_);
    v->addSpacing(6);
    v->addWidget(label(QStringLiteral("Kopiere Dateien nach Zielverzeichnis:  "), restorePanel_));
    restoreToEdit_ = new QLineEdit(restorePanel_);
    restoreToEdit_->setReadOnly(true);
    v->addWidget(restoreToEdit_);
    v->addSpacing(6);
    v->addWidget(
        label(QStringLiteral("Wählen Sie bei Bedarf ein anderes Backupverzeichnis."), restorePanel_));
    oneRadio_ =
        new QRadioButton(QStringLiteral("Eine oder mehrere Dateien wiederherstellen."), restorePanel_);
    allRadio_ = new QRadioButton(QStringLiteral("Alle Dateien gemeinsam wiederherstellen."), restorePanel_);
    auto* radios = new QHBoxLayout;
    radios->addWidget(oneRadio_);
    radios->addSpacing(16);
    radios->addWidget(allRadio_);
    radios->addStretch();
    v->addLayout(radios);
    auto* lists = new QHBoxLayout;
    restoreTree_ = folderTree(folders_, restorePanel_);
    fileList_ = new QListWidget(restorePanel_);
    fileList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lists->addWidget(restoreTree_, 3);
    lists->addWidget(fileList_, 2);
    v->addLayout(lists, 1);

    // clicked is not raised by setChecked(), so preparing the page can preset a radio button
    // without touching the selection. The same holds for the next connection.
    connect(oneRadio_, &QRadioButton::clicked, fileList_, &QListWidget::clearSelection);
    connect(allRadio_, &QRadioButton::clicked, this, &BackupDialog::selectAllFiles);
    connect(fileList_, &QListWidget::itemClicked, this, &BackupDialog::fileClicked);
    connect(fileList_, &QListWidget::itemDoubleClicked, this, &BackupDialog::fileClicked);
    followUser(*restoreTree_, [this](const QString& path) { chooseRestoreFolder(path); });
    return restorePanel_;
}

void BackupDialog::followUser(QTreeView& tree, const std::function<void(const QString&)>& choose) {
    // A move of the selection by the keys or the mouse chooses the folder; a click on the folder
    // already marked chooses it too (the program may have marked it without choosing it). The moves
    // the program makes to show a folder choose nothing.
    connect(tree.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, choose](const QModelIndex& current) {
                if (showing_ || !current.isValid()) {
                    return;
                }
                // A mouse press moves the selection first and raises clicked afterwards.
                // Remembering the folder lets the click handler recognise that it has already been
                // chosen.
                justChosen_ = current;
                // choose() ends in showFolder(), which would forget justChosen_; choosing_
                // prevents that. The old value is put back afterwards, so a nested call does not
                // clear the flag too early.
                const bool wasChoosing = std::exchange(choosing_, true);
                choose(folders_->filePath(current));
                choosing_ = wasChoosing;
            });
    connect(&tree, &QTreeView::clicked, this, [this, choose](const QModelIndex& index) {
        // Swallows one click only. Pressing on a new folder chooses it through currentChanged and
        // the click that follows is dropped here; the next click on the same folder chooses it
        // again.
        if (index == justChosen_) {
            justChosen_ = QPersistentModelIndex();
            return;
        }
        choose(folders_->filePath(index));
    });
}

void BackupDialog::showFolder(QTreeView& tree, const QString& path) {
    // The previous value is restored rather than false, so a nested call cannot end the protection
    // of the outer one.
    const bool wasShowing = std::exchange(showing_, true);
    showInTree(tree, *folders_, path);
    showing_ = wasShowing;
    // During a user's move the mark has to survive, or the click that follows would choose the
    // folder a second time.
    if (!choosing_) {
        justChosen_ = QPersistentModelIndex(); // a click on the shown folder chooses it
    }
}

void BackupDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The buttons are in no layout, so each change of width has to place them again.
    ui::placeThreeButtons(*action_, *quit_, *help_, buttonRow_->width());
}

// --- opening and the pages ----------------------------------------------------------------------

void BackupDialog::openFromMainWindow() {
    // 1. The main window's screen goes, the wait notice and the hourglass come.
    host_.windowOpened();
    host_.showPleaseWait(true);
    {
        WaitCursor wait;
        // Needed once only: setting the root path starts the loading and watching of folders, and
        // later openings use the model as it stands.
        if (!foldersWatched_) {
            folders_->setRootPath(QString()); // the drives, or "/"
            foldersWatched_ = true;
        }
        // 2. and 3. The backup page, prepared anew.
        if (tabs_->currentIndex() != 0) {
            // Without the flag, the change of tab would prepare the page through pageChanged() and
            // the call below would do it again, repeating any message. The direct call is still
            // needed, since no signal comes when the tab is already in front.
            preparing_ = true;
            tabs_->setCurrentIndex(0);
            preparing_ = false;
        }
        prepareBackupPage();
        // 4.
        host_.showPleaseWait(false);
    }
    // The size has to be settled first, because the centred position is computed from the frame's
    // size. The last step then corrects a position that would leave the work area.
    ui::fitToWorkArea(*this, state_.platform(), QSize(720, 580));
    move(text::centredPosition(state_.platform().screenSize(), frameGeometry().size(), 0, 50));
    ui::keepInWorkArea(*this, state_.platform());
    // open() returns at once, unlike exec(); what has to happen at the end is done in closed().
    open();
}

bool BackupDialog::onRestorePage() const {
    // The index follows the order of the addTab() calls in the constructor: 0 is the backup page,
    // 1 the restore page.
    return tabs_->currentIndex() == 1;
}

// Preparation comes through pageChanged(). When the page is already in front there is no change
// signal, and its contents stay as they are.
void BackupDialog::showBackupPage() {
    tabs_->setCurrentIndex(0);
}

void BackupDialog::showRestorePage() {
    tabs_->setCurrentIndex(1);
}

void BackupDialog::pageChanged(int index) {
    if (preparing_) {
        return;
    }
    // Both pages start over at each change, so a selection of files does not outlast a visit to
    // the other tab.
    if (index == 1) {
        prepareRestorePage();
    } else {
        prepareBackupPage();
    }
}

void BackupDialog::prepareBackupPage() {
    ui::Platform& platform = state_.platform();
    // The options are read from disk first, because the target and the tick below are taken from
    // them. A failed read is reported and the page is still filled from state_.options.
    const storage::OptionsReadResult opt = storage::optionen_lesen(state_.dataFolder(), state_.options);
    reportFailure(platform, opt.io, this);
    if (opt.noActiveBook) {
        showNoActiveBook(platform, this);
    }
    const QString target = backup::targetOrDefault(state_.options.Sicherungsordner, platform.homeFolder());
    setWindowTitle(kBackupTitle);
    action_->setText(QStringLiteral("Daten sichern >>"));
    action_->setEnabled(true);
    // The data folder with its trailing separator, as a folder is shown.
    sourceEdit_->setText(native(state_.dataFolder().path() + QLatin1Char('/')));
    targetEdit_->setText(native(target));
    // setChecked() raises no clicked signal, so autoBackupClicked() does not run and showing the
    // stored value writes nothing.
    autoBox_->setChecked(state_.options.AutoSicherungMerker != 0);
    fileList_->hide();

    const storage::AppearanceSettings& s = state_.appearance;
    ui::applyDialogFrame(*this, s);
    ui::applyDialogFrame(*buttonRow_, s);
    ui::applyDialogFrame(*restorePanel_, s);
    ui::setBackground(*restorePanel_, ui::farbe(s.HauptDatenHgFarbe));
    ui::setBackground(*backupPanel_, ui::farbe(s.ListeHgFarbe));
    ui::setTextColour(*backupPanel_, ui::farbe(s.ListeSchriftFarbe));
    ui::applyListColours(*sourceEdit_, s);
    ui::applyListColours(*targetEdit_, s);

    // The target, or the nearest folder of it that exists.
    QString shown = QDir::fromNativeSeparators(target);
    // Climbs one level at a time. If only /home/a exists of /home/a/sicherung/neu, two steps lead
    // to /home/a. The last condition stops at a root, whose path() is the root itself; without it
    // a missing drive would loop forever.
    while (!shown.isEmpty() && !QFileInfo(shown).isDir() && QFileInfo(shown).path() != shown) {
        shown = QFileInfo(shown).path();
    }
    showFolder(*targetTree_, shown);
}

void BackupDialog::prepareRestorePage() {
    ui::Platform& platform = state_.platform();
    // 1. From the backup target into the data folder.
    restoreFolder_ = QDir::fromNativeSeparators(
        backup::targetOrDefault(state_.options.Sicherungsordner, platform.homeFolder()));
    // The preset is the data folder; chooseRestoreFolder() may replace it when a source folder is
    // chosen.
    restoreTarget_ = state_.dataFolder().path();
    restoreFromEdit_->setText(native(restoreFolder_));
    restoreToEdit_->setText(native(restoreTarget_));
    // 2.
    setWindowTitle(kRestoreTitle);
    action_->setText(QStringLiteral("Wiederherstellen"));
    action_->setEnabled(true);
    oneRadio_->setChecked(true);
    // The list stays empty for now. showFolder() below only marks the folder and chooses nothing,
    // so the files appear once the user moves to a folder or clicks the marked one.
    fileList_->clear();
    fileList_->show();
    fileList_->setEnabled(true);

    const storage::AppearanceSettings& s = state_.appearance;
    ui::setBackground(*this, ui::farbe(s.HauptDatenHgFarbe));
    ui::applyDialogFrame(*buttonRow_, s);
    ui::setBackground(*restorePanel_, ui::farbe(s.ListeHgFarbe));
    ui::setTextColour(*restorePanel_, ui::farbe(s.ListeSchriftFarbe));
    ui::applyListColours(*restoreFromEdit_, s);
    ui::applyListColours(*restoreToEdit_, s);
    ui::applyListColours(*fileList_, s);
    if (QFileInfo(restoreFolder_).isDir()) {
        showFolder(*restoreTree_, restoreFolder_);
    } else {
        // Only one level up is tried here. If that folder is missing too, the tree keeps its
        // current place.
        showFolder(*restoreTree_, QFileInfo(restoreFolder_).path());
    }
}

// --- backup page ------------------------------------------------------------------------------

void BackupDialog::writeOptions() {
    // The whole record is written, so values changed only in memory go along, such as a target
    // chosen in the tree.
    reportFailure(state_.platform(), storage::optionen_speichern(state_.dataFolder(), state_.options), this);
}

void BackupDialog::chooseTargetFolder(const QString& path) {
    // The folder may have vanished since the model read it, so it is checked on disk before
    // anything is changed.
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        return;
    }
    const QString shown = native(QDir::cleanPath(path));
    targetEdit_->setText(shown);
    // Marking the folder runs under showing_, so it does not call this method again.
    showFolder(*targetTree_, path);
    // Kept in memory only: the next write of Ereignis.opt stores it. A target the field cannot hold
    // stays in the edit, and "Daten sichern >>" says why it is refused.
    if (backup::targetRefusal(shown).isEmpty()) {
        state_.options.Sicherungsordner = shown;
    }
}

void BackupDialog::targetTyped(const QString& text) {
    // After every key; a text the field cannot hold is not stored (not cut) and refused at the backup.
    if (backup::targetRefusal(text).isEmpty()) {
        state_.options.Sicherungsordner = text;
        writeOptions();
    }
}

void BackupDialog::autoBackupClicked(bool checked) {
    storage::OptionsRecord& o = state_.options;
    // The two fields are kept alike here; the tick on the page is later read back from
    // AutoSicherungMerker.
    o.AutoSicherungAn = checked ? 1 : 0;
    o.AutoSicherungMerker = checked ? 1 : 0;
    if (checked) {
        if (targetEdit_->text().isEmpty()) {
            targetEdit_->setText(native(backup::defaultTarget(state_.platform().homeFolder())));
            // setText() raises no textEdited, so the handler is called directly to store the
            // default target.
            targetTyped(targetEdit_->text());
        }
        action_->setEnabled(true);
    }
    writeOptions();
    if (state_.mayWriteOwner()) {
        reportFailure(state_.platform(),
                      storage::stamm_speichern(state_.dataFolder(), state_.activeBook(), state_.owner), this);
    }
}

void BackupDialog::backUp() {
    ui::Platform& platform = state_.platform();
    QString target = targetEdit_->text();
    // An empty edit means the default target. It is put into the edit as well, so the user sees
    // where the files go.
    if (target.isEmpty()) {
        target = native(backup::defaultTarget(platform.homeFolder()));
        targetEdit_->setText(target);
    }
    // The first refusal wins: the relative target is tested only when the text itself is
    // acceptable. Nothing has been changed in the options at this point.
    QString refusal = backup::targetRefusal(target);
    if (refusal.isEmpty()) {
        refusal = backup::relativeTargetRefusal(target, backup::defaultTarget(platform.homeFolder()));
    }
    if (!refusal.isEmpty()) {
        platform.message(ui::MessageType::Warning, kBackupTitle, refusal, ui::Buttons::Ok, this);
        return;
    }
    // 1.
    state_.options.Sicherungsordner = target;
    // The two early exits below switch the button on again. After a cancelled or incomplete copy
    // it stays off until the tab is changed, the dialog is opened again or the automatic backup is
    // ticked.
    action_->setEnabled(false);
    // 2. The folder beside the target, named with today's date.
    const QString folder = backup::backupFolderName(QDir::fromNativeSeparators(target), platform.today());
    const QString data = state_.dataFolder().path();
    // The dated folder is tested and not the target, since the files go there. A folder within the
    // data folder would become part of its own source.
    if (backup::liesInside(folder, data)) {
        platform.message(
            ui::MessageType::Warning, kBackupTitle,
            QStringLiteral("Der Sicherungsordner %1 liegt im Datenordner %2.\nEine Sicherung dorthin "
                           "würde sich selbst kopieren. Bitte wählen Sie ein anderes Zielverzeichnis.")
                .arg(native(folder), native(data)),
            ui::Buttons::Ok, this);
        action_->setEnabled(true);
        writeOptions();
        return;
    }
    backup::CopyEngine::Existing existing = backup::CopyEngine::Existing::Replace;
    // isDir() follows links and is false for a link whose target is missing. The second test makes
    // such a link count as present too, so the user is asked before anything is written there.
    if (QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink()) {
        const ui::Button answer = platform.message(
            ui::MessageType::Question, kBackupTitle,
            QStringLiteral(
                "\n  Der Sicherungsordner %1 ist bereits vorhanden.  \n  Sollen vorhandene Dateien "
                "ersetzt werden?  \n")
                .arg(native(folder)),
            ui::Buttons::YesNoCancel, this, ui::Button::Cancel);
        // Yes leaves the preset Replace, No copies only what is not there yet, and any other
        // answer gives up the backup.
        if (answer == ui::Button::No) {
            existing = backup::CopyEngine::Existing::Keep;
        } else if (answer != ui::Button::Yes) {
            action_->setEnabled(true);
            writeOptions();
            return;
        }
    }
    // 3. The copy, with its progress.
    backup::CopyEngine engine(backup::manualPlan(data, folder), existing);
    const backup::CopyOutcome outcome = progress_->run(engine, kBackupTitle);
    // 4.
    if (outcome.complete()) {
        // A full copy closes the dialog, and closed() then refreshes the main window.
        host_.showPleaseWait(false);
        platform.message(ui::MessageType::Information, kBackupTitle,
                         QStringLiteral("Ihr Verzeichnis wurde komplett gesichert"), ui::Buttons::Ok, this);
        writeOptions();
        done(QDialog::Accepted);
        return;
    }
    // Tested before the list of failures, so a copy stopped by the user is reported as stopped and
    // not as a fault.
    if (outcome.cancelled) {
        platform.message(
            ui::MessageType::Information, kBackupTitle,
            QStringLiteral("Die Datensicherung wurde abgebrochen. Das Verzeichnis ist unvollständig."),
            ui::Buttons::Ok, this);
    } else {
        // Everything that was not copied, one line each.
        QStringList lines = outcome.leftOut;
        if (!outcome.io) {
            lines << outcome.io.reason();
        }
        platform.message(ui::MessageType::Warning, kBackupTitle,
                         QStringLiteral("Die Datensicherung wurde nicht vollständig ausgeführt:\n") +
                             lines.join(QLatin1Char('\n')),
                         ui::Buttons::Ok, this);
    }
    // 5.
    writeOptions();
    // The dialog stays open on this path, so closed() has not refreshed the main window.
    host_.refreshMainWindow();
}

// --- restore page -----------------------------------------------------------------------------

QStringList BackupDialog::selectedFiles() const {
    QStringList names;
    // Going by row gives the names in the order of the list, not in the order of clicking.
    for (int row = 0; row < fileList_->count(); ++row) {
        if (fileList_->item(row)->isSelected()) {
            names << fileList_->item(row)->text();
        }
    }
    return names;
}

void BackupDialog::selectAllFiles() {
    // Every file but the program's own executables.
    fileList_->clearSelection();
    for (int row = 0; row < fileList_->count(); ++row) {
        QListWidgetItem* item = fileList_->item(row);
        item->setSelected(!backup::isProgramFile(item->text()));
    }
}

void BackupDialog::chooseRestoreFolder(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        return;
    }
    WaitCursor wait;
    restoreFolder_ = QDir::cleanPath(path);
    // The old entries belong to the folder chosen before, and restore() would combine their names
    // with the new restoreFolder_.
    fileList_->clear();
    // Each file by its bytes (a name that is not valid in the system's encoding is restored as it is),
    // shown by its text.
    for (const QByteArray& name : backup::nativeFilesOf(restoreFolder_)) {
        auto* item = new QListWidgetItem(QFile::decodeName(name), fileList_);
        // restore() takes these bytes for the copy; the text serves for display and for comparing
        // names.
        item->setData(Qt::UserRole, name);
    }
    restoreFromEdit_->setText(native(restoreFolder_));
    showFolder(*restoreTree_, restoreFolder_);
    // The target depends on the source folder as well as on the data folder, so it is worked out
    // again at each choice.
    restoreTarget_ = backup::restoreTarget(state_.dataFolder().path(), restoreFolder_);
    restoreToEdit_->setText(native(restoreTarget_));
    action_->setEnabled(true);
    // The entries are new and unselected, so the choice of all files has to be applied to them
    // again.
    if (allRadio_->isChecked()) {
        selectAllFiles();
    }
}

void BackupDialog::fileClicked() {
    // The field shows the current file only. With three files selected it still names one, and the
    // copy goes by the selection, not by this text.
    if (QListWidgetItem* item = fileList_->currentItem()) {
        restoreFromEdit_->setText(native(restoreFolder_ + QLatin1Char('/') + item->text()));
    }
    // A restore leaves the button off; clicking a file is one way to switch it on again.
    action_->setEnabled(true);
}

void BackupDialog::restore() {
    ui::Platform& platform = state_.platform();
    // The chosen files by their bytes, and their shown names.
    QStringList names;
    QList<QByteArray> nativeNames;
    for (int row = 0; row < fileList_->count(); ++row) {
        const QListWidgetItem* item = fileList_->item(row);
        // With "Alle Dateien" a program file is left out even if the user added it to the
        // selection by hand. With the other radio button, a program file selected on purpose is
        // included.
        if (item->isSelected() && !(allRadio_->isChecked() && backup::isProgramFile(item->text()))) {
            names << item->text();
            nativeNames << item->data(Qt::UserRole).toByteArray();
        }
    }
    if (names.isEmpty()) {
        platform.message(
            ui::MessageType::Information, kRestoreTitle,
            QStringLiteral("Bitte wählen Sie die Dateien aus, die wiederhergestellt werden sollen."),
            ui::Buttons::Ok, this);
        return;
    }
    // 1.
    const ui::Button answer =
        platform.message(ui::MessageType::Information, kRestoreTitle,
                         QStringLiteral("   Sie haben Dateien Wiederherstellen gewählt.          \n"
                                        "   Falls Sie ein älteres Backup kopieren, werden        \n"
                                        "Ihre aktuellen Daten mit älteren Daten überschrieben.   \n"
                                        "        Möchten Sie den Kopiervorgang ausführen.        \n"
                                        "      Falls das Verzeichnis bereits vorhanden ist,       \n"
                                        "      werden Ihre vorhandenen Daten überschrieben.      \n"),
                         ui::Buttons::YesNo, this, ui::Button::No);
    // No is the preset button, and only an explicit Yes goes on to overwrite files.
    if (answer != ui::Button::Yes) {
        return;
    }
    // 2. The target folder with its parents.
    const QString target = restoreTarget_;
    // mkpath() is called only when the folder is missing, and it creates missing parents as well.
    const bool made = QFileInfo(target).isDir() || QDir().mkpath(target);
    // Nothing is copied when the target folder or the marker cannot be made.
    const auto nothingRestored = [&](const QString& reason) {
        platform.message(ui::MessageType::Warning, kRestoreTitle,
                         reason + QStringLiteral("\nEs wurden keine Dateien wiederhergestellt."),
                         ui::Buttons::Ok, this);
        action_->setEnabled(false);
        host_.refreshMainWindow();
    };
    if (!made) {
        nothingRestored(backup::folderFailedText(target));
        return;
    }
    backup::CopyOutcome outcome;
    {
        // 3. The files, each replacing its old version in one step. The marker tells every start
        // until the restore is whole that the folder holds a mix.
        backup::CopyEngine engine(
            backup::restorePlan(restoreFolder_, nativeNames, target, state_.dataFolder().path()));
        // The copy is handed over as a function, so runMarkedRestore() can do its marking before
        // and after it. The lambda uses engine by reference, which is still alive because the call
        // returns the finished result.
        const backup::MarkedRestore run = backup::runMarkedRestore(
            state_.dataFolder(), restoreFolder_, [&] { return progress_->run(engine, kRestoreTitle); });
        if (!run.marked) {
            nothingRestored(run.marked.reason());
            return;
        }
        outcome = run.copied;
        // A failure here is only reported; the files already copied are still read again below.
        reportFailure(platform, run.unmarked, this);
        // This also covers a cancelled or partial restore, because even one replaced file can make
        // a record in memory out of date. The names are all those chosen, so a file that was not
        // reached may simply be read again.
        if (outcome.filesCopied > 0) {
            rereadRestored(names);
            // The restored files are the program's own reading now, no change from outside.
            state_.recordKnownFiles();
        }
    }
    // 4.
    if (QListWidgetItem* item = fileList_->currentItem()) {
        restoreFromEdit_->setText(native(restoreFolder_ + QLatin1Char('/') + item->text()));
    }
    restoreToEdit_->setText(native(state_.dataFolder().path()));
    action_->setEnabled(false);
    // The cases exclude each other, in this order. A cancelled restore that also left out two
    // files is reported as cancelled only, and a read or write failure shows its reason without
    // the list.
    if (outcome.cancelled) {
        platform.message(
            ui::MessageType::Information, kRestoreTitle,
            QStringLiteral("Die Wiederherstellung wurde abgebrochen. Nur ein Teil der Dateien wurde "
                           "wieder hergestellt."),
            ui::Buttons::Ok, this);
    } else if (!outcome.io) {
        platform.message(ui::MessageType::Warning, kRestoreTitle, outcome.io.reason(), ui::Buttons::Ok, this);
    } else if (!outcome.leftOut.isEmpty()) {
        platform.message(ui::MessageType::Warning, kRestoreTitle,
                         outcome.leftOut.join(QLatin1Char('\n')) +
                             QStringLiteral("\nNur ein Teil der Dateien wurde wieder hergestellt."),
                         ui::Buttons::Ok, this);
    } else {
        platform.message(ui::MessageType::Information, kRestoreTitle,
                         QStringLiteral("Dateien wurden wieder hergestellt"), ui::Buttons::Ok, this);
    }
    // 5.
    host_.refreshMainWindow();
}

void BackupDialog::rereadRestored(const QStringList& names) {
    const ui::BusyCursor busy; // the restored files are read again
    // Only files restored into the data folder itself are records the program holds.
    const QString data = QFileInfo(state_.dataFolder().path()).canonicalFilePath();
    if (QFileInfo(restoreTarget_).canonicalFilePath() != data) {
        return;
    }
    const storage::DataFolder& folder = state_.dataFolder();
    ui::Platform& platform = state_.platform();
    // Taken before the options are read again, so the checks for the book's files below use the
    // book that was active when the restore ended.
    const QString book = state_.activeBook();
    const auto restored = [&names](const QString& file) {
        // Upper and lower case are ignored, so a backup file named ereignis.opt still counts as
        // Ereignis.opt.
        return std::any_of(names.begin(), names.end(),
                           [&file](const QString& n) { return n.compare(file, Qt::CaseInsensitive) == 0; });
    };
    // The program keeps working on its book; a restored Ereignis.opt naming another one makes that
    // one active at the next start.
    if (restored(storage::kOptionsFile)) {
        reportFailure(platform, storage::optionen_lesen(folder, state_.options).io, this);
    }
    if (restored(storage::kAppearanceFile)) {
        reportFailure(platform, storage::farben_lesen(folder, state_.appearance), this);
    }
    if (restored(storage::kScreenLayoutFile)) {
        reportFailure(platform, storage::datenbild_lesen(folder, state_.layout), this);
    }
    if (restored(storage::kVersionFile)) {
        storage::version_lesen(folder, state_.version);
    }
    // Without an active book the name would shrink to ".sti", so the empty case is ruled out
    // first. For a book named Chronik the test looks for Chronik.sti.
    if (!book.isEmpty() && restored(book + QStringLiteral(".sti"))) {
        // A whole restored record may be written again; a damaged one stays unwritten.
        const storage::IoResult read = storage::stamm_lesen(folder, book, state_.owner);
        // Set in both directions: a good read clears the mark that an earlier damaged file left
        // behind.
        state_.setOwnerFileDamaged(!read.ok());
        reportFailure(platform, read, this);
    }
    if (!book.isEmpty() && restored(book + QStringLiteral(".was"))) {
        // What is held about the replaced file is dropped before the summary is read, so the
        // summary cannot be built on old dates.
        state_.bookDates().drop(folder.file(book + QStringLiteral(".was")));
        state_.readSummary(book);
    }
    // Windows that hold records read before would write them back.
    host_.closeEventWindows();
    host_.ownerRecordChanged();
}

void BackupDialog::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button and starts nothing by itself (a restore overwrites files);
    // Escape stays the dialog's own: "Beenden".
    if (!handleDialogKeys(*this, event, [] {}, {})) {
        QDialog::keyPressEvent(event);
    }
}

void BackupDialog::closed() {
    // "Beenden" or the close box: the main window shows its screen again.
    host_.showPleaseWait(false);
    // The counterpart of windowOpened() in openFromMainWindow(); the two have to stay paired for
    // each opening. The refresh comes last, when the main window has its screen back.
    host_.windowClosed();
    host_.refreshMainWindow();
}

} // namespace chronik::ereignis
