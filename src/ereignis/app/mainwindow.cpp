/*
 * Builds the program's main window and keeps menus, tool bar, status bar, data screen and title
 * labels in step with the shared ProgramState. The constructor creates the widgets with their
 * commands mostly disabled, and wireCommand enables a command's menu entry and tool button
 * together. runCreationSteps then loads the stored settings and sizes the window, after which
 * refresh updates colours, texts and overview. updateVisibility shows either the data screen or
 * the title labels, depending on the owner record. Leaving through quit runs the exit steps before
 * closing, whereas closing the window directly skips them.
 */
#include "ereignis/app/mainwindow.h"

#include "core/appearance/mainframe.h"
#include "core/appearance/screenclass.h"
#include "core/appearance/tablestyle.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "core/storage/screenlayout.h"
#include "core/storage/version.h"
#include "core/text/datetext.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>

// Resources of a static library are registered by name from the global namespace.
static void initEreignisResources() {
    Q_INIT_RESOURCE(ereignis);
}

namespace chronik::ereignis {

namespace {

constexpr int kToolBarHeight = 73;
// Buttons sit at y = 1 in the 73 pixel bar, so a height of 71 leaves one pixel free above and
// below.
constexpr int kToolButtonHeight = 71;
constexpr int kOfferButtonWidth = 70;

// The client area: paints the background picture tiled from the top left (the colour is its
// palette's window colour).
class ClientArea : public QWidget {
public:
    ClientArea(MainWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
        setObjectName(QStringLiteral("clientArea"));
    }
    // The window sets this to layoutToolBar. The tool bar is placed by hand and not by a layout,
    // so it needs this call to follow a new client width.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize) {
            onResize();
        }
    }
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        const QPixmap& tile = window_.backgroundTile();
        // Without a tile nothing more is painted, and the palette's window colour stays visible.
        if (tile.isNull()) {
            return;
        }
        QPainter p(this);
        ui::paintTiledBackground(p, tile, size());
    }

private:
    MainWindow& window_;
};

// One tool bar button. An empty hint means no tooltip is set; icon names both the SVG resource and
// the object name, so "suchen" gives suchen.svg and tool_suchen.
struct ToolButtonSpec {
    Command command;
    const char* caption;
    const char* hint;
    const char* icon;
};

// The tool bar from the left.
const ToolButtonSpec kToolButtons[] = {
    {Command::Erfassen, "Erfassen", "Ereignissdaten eingeben.", "erfassen"},
    {Command::TerminErfassen, "Termin", "", "termin"},
    {Command::Bearbeiten, "Bearbeiten", "Datendatei ansehen und bearbeiten.", "bearbeiten"},
    {Command::RubrikAnsehen, "Rubrik", "Rubrik bearbeiten.", "rubrik"},
    {Command::Suchen, "Suchen", "Verschiedenes suchen", "suchen"},
    {Command::BuchWechseln, "Wechseln", "Ereignissbuch wechseln.", "wechseln"},
    {Command::Berechnen, "Berechnen", "", "berechnen"},
    {Command::Scannen, "Scannen", "", "scannen"},
    {Command::RubrikDrucken, "Rubrik", "Rubrik drucken.", "rubrik-drucken"},
    {Command::DateiDrucken, "Gesamt", "Gesamte Datendatei drucken.", "gesamt"},
    {Command::Stammdaten, "Einstellugen", "", "einstellungen"},
    {Command::Farben, "Farben", "Farben einstellen.", "farben"},
    {Command::Datensicherung, "Backup", "Datensicherung machen.", "backup"},
    {Command::Angebote, "Angebote", "", "angebot"},
    {Command::Beenden, "Beenden", "Programm beenden.", "beenden"},
};

} // namespace

MainWindow::MainWindow(ProgramHost& host, QWidget* parent)
    : QMainWindow(parent), host_(host), state_(host.state()) {
    // Must run before the first icon is loaded from a ":/ereignis/" path, because the resources
    // cannot be found until they are registered.
    initEreignisResources();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Norvik-Chronik"));
    setWindowIcon(QIcon(QStringLiteral(":/ereignis/icons/erfassen.svg")));

    auto* client = new ClientArea(*this, this);
    client->onResize = [this] { layoutToolBar(); };
    client_ = client;
    setCentralWidget(client_);

    buildMenus();
    buildToolBar();
    buildStatusBar();
    // wireCommand looks the command up among the entries made by the build methods above, so it
    // has to come after them; earlier it would find nothing and connect nothing. The data screen
    // may be created later, since the lambda uses it only when triggered.
    wireCommand(Command::DatenbildEinAus, [this] { toggleDataScreen(); });
    wireCommand(Command::Beenden, [this] { quit(); });

    dataScreen_ = new DataScreen(host_, client_);
    dataScreen_->hide();

    title1_ = new QLabel(QStringLiteral("Norvik -"), client_);
    title2_ = new QLabel(QStringLiteral("Chronik"), client_);
    for (QLabel* t : {title1_, title2_}) {
        // Starting size only: layoutTitles chooses the final font size and position once the
        // screen size is taken into account.
        t->setFont(ui::fontPixels(QStringLiteral("Georgia"), 96, true));
        t->setAttribute(Qt::WA_TranslucentBackground);
        t->setAutoFillBackground(false);
        t->adjustSize();
        t->hide();
    }
    title1_->setObjectName(QStringLiteral("titleLabel1"));
    title2_->setObjectName(QStringLiteral("titleLabel2"));

    pleaseWait_ = new QLabel(QStringLiteral("Bitte warten . . ."), client_);
    pleaseWait_->setObjectName(QStringLiteral("pleaseWait"));
    pleaseWait_->setFont(ui::fontPixels(QStringLiteral("Georgia"), 27));
    ui::setTextColour(*pleaseWait_, Qt::white);
    pleaseWait_->adjustSize();
    pleaseWait_->hide();

    // F1 and Alt+F4 reach the window before its controls.
    connectWindowHelp(state_.platform(), *this, nullptr, 100);
    auto* altF4 = new QAction(this);
    altF4->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    altF4->setShortcutContext(Qt::WindowShortcut);
    connect(altF4, &QAction::triggered, this, &QWidget::close);
    addAction(altF4);
}

MainWindow::~MainWindow() = default;

// --- building -----------------------------------------------------------------------------------

void MainWindow::addCommandAction(QMenu* menu, Command command, const QString& caption) {
    QAction* a = menu->addAction(caption);
    // Entries start disabled and become usable through wireCommand, so a command nobody wires
    // stays grey. The map holds one action per command; adding a second entry for the same command
    // would replace the first one there, and the first could no longer be wired.
    a->setEnabled(false);
    menuActions_[command] = a;
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->addAction(QStringLiteral("  ")); // the empty first entry, without function

    QMenu* captureMenu = bar->addMenu(QStringLiteral("&Erfassen "));
    addCommandAction(captureMenu, Command::Erfassen, QStringLiteral("Ereignisse erfassen"));
    addCommandAction(captureMenu, Command::TerminErfassen, QStringLiteral("Allgemeinen Termin erfassen"));

    QMenu* fileMenu = bar->addMenu(QStringLiteral("&Datei"));
    addCommandAction(fileMenu, Command::BuchWechseln, QStringLiteral("Ereignisbuch wechseln"));
    addCommandAction(fileMenu, Command::BuchLoeschen, QStringLiteral("Ereignisbuch löschen"));
    addCommandAction(fileMenu, Command::BuchAnlegen, QStringLiteral("Neues Ereignisbuch anlegen"));
    addCommandAction(fileMenu, Command::KalenderExport,
                     QStringLiteral("Termine als Kalenderdatei exportieren"));
    addCommandAction(fileMenu, Command::KalenderImport,
                     QStringLiteral("Termine aus Kalenderdatei importieren …"));
    addCommandAction(fileMenu, Command::KontoImport, QStringLiteral("Kontoauszug importieren …"));

    QMenu* edit = bar->addMenu(QStringLiteral("&Bearbeiten"));
    addCommandAction(edit, Command::Bearbeiten, QStringLiteral("Ereignisbuch bearbeiten/ansehen"));
    addCommandAction(edit, Command::RubrikAnsehen, QStringLiteral("Einzelne Rubriken ansehen/bearbeiten"));
    addCommandAction(edit, Command::TermineAnzeigen, QStringLiteral("Termin anzeigen/bearbeiten "));

    // "Suchen" and "Berechnen" sit directly on the menu bar and have no submenu, so the steps of
    // addCommandAction are repeated by hand: disable, then register for wireCommand.
    QAction* search = bar->addAction(QStringLiteral("S&uchen"));
    search->setEnabled(false);
    menuActions_[Command::Suchen] = search;
    QAction* calculate = bar->addAction(QStringLiteral("Berechnen"));
    calculate->setEnabled(false);
    menuActions_[Command::Berechnen] = calculate;

    QMenu* scanMenu = bar->addMenu(QStringLiteral("Dokumente scannen"));
    addCommandAction(scanMenu, Command::Scannen, QStringLiteral("Dokumente scannen"));
    addCommandAction(scanMenu, Command::Konvertieren,
                     QStringLiteral("Dokumente von *.Bmp nach *.Jpg konvertieren"));

    QMenu* print = bar->addMenu(QStringLiteral("Drucken"));
    addCommandAction(print, Command::RubrikDrucken, QStringLiteral("Rubrik drucken"));
    addCommandAction(print, Command::DateiDrucken, QStringLiteral("Datei drucken"));
    addCommandAction(print, Command::DatensatzDrucken, QStringLiteral("Datensatz drucken"));
    addCommandAction(print, Command::TermineDrucken, QStringLiteral("Termine drucken"));
    addCommandAction(print, Command::Druckereinstellungen, QStringLiteral("Druckereinstellungen"));

    QMenu* sonstiges = bar->addMenu(QStringLiteral("&Sonstiges"));
    // In a caption "&&" shows one ampersand and a single "&" marks the shortcut letter, so this
    // entry reads "Stammdaten & Passwort" with P as its letter.
    addCommandAction(sonstiges, Command::Stammdaten, QStringLiteral("Stammdaten && &Passwort"));
    sonstiges->addSeparator();
    addCommandAction(sonstiges, Command::Datensicherung,
                     QStringLiteral("&Datensicherung && Wiederherstellung"));
    sonstiges->addSeparator();
    addCommandAction(sonstiges, Command::DatenbildEinAus, QStringLiteral("Datenbildschirm Ein/Aus"));
    addCommandAction(sonstiges, Command::DatenbildGeometrie,
                     QStringLiteral("Datenbildschirm  in Grösse && Position verändern"));
    sonstiges->addSeparator();
    addCommandAction(sonstiges, Command::Farben, QStringLiteral("&Farben und Schriften einstellen"));
    sonstiges->addSeparator();
    // The maker's entries: not part of this program's functions.
    sonstiges->addAction(QStringLiteral("Programm aktualisieren"))->setEnabled(false);

    // The help entries are not disabled, because they are connected directly at the end of this
    // method. Passing one of them to wireCommand as well would make both actions run on a click.
    QAction* soBeginnen = bar->addAction(QStringLiteral("So beginnen Sie"));
    menuActions_[Command::SoBeginnenSie] = soBeginnen;

    QMenu* helpMenu = bar->addMenu(QStringLiteral("&Hilfe"));
    menuActions_[Command::HilfeInhalt] = helpMenu->addAction(QStringLiteral("&Inhalt"));
    menuActions_[Command::HilfeAllgemein] = helpMenu->addAction(QStringLiteral("&Allgemein"));

    // The maker's information and offers.
    QMenu* info = bar->addMenu(QStringLiteral("Inf&o"));
    for (const char* entry : {"Neuigkeiten", "Weitere Programme", "Sonderangebote", "Dankeschön",
                              "Über Norvik-Chronik", "Adresse des Autors"}) {
        info->addAction(QString::fromUtf8(entry))->setEnabled(false);
    }

    // A click flips the check mark by itself; toggleDataScreen sets it again from the owner
    // record, which is what counts.
    menuActions_[Command::DatenbildEinAus]->setCheckable(true);

    connect(soBeginnen, &QAction::triggered, this, [this] { showHelpTopic(state_.platform(), 1150, this); });
    connect(menuActions_[Command::HilfeInhalt], &QAction::triggered, this,
            [this] { showHelpTopic(state_.platform(), 100, this); });
    connect(menuActions_[Command::HilfeAllgemein], &QAction::triggered, this,
            [this] { showHelpTopic(state_.platform(), 150, this); });
}

void MainWindow::buildToolBar() {
    toolBar_ = new QWidget(client_);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setFixedHeight(kToolBarHeight);
    for (const ToolButtonSpec& tool : kToolButtons) {
        auto* b = new QToolButton(toolBar_);
        b->setObjectName(QStringLiteral("tool_") + QLatin1String(tool.icon));
        b->setText(QString::fromUtf8(tool.caption));
        if (*tool.hint) {
            b->setToolTip(QString::fromUtf8(tool.hint));
        }
        b->setIcon(QIcon(QStringLiteral(":/ereignis/icons/%1.svg").arg(QLatin1String(tool.icon))));
        b->setIconSize(QSize(34, 34));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        // Clicking a button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
        // The map finds a button by its command, while the list keeps the order of the table,
        // which layoutToolBar uses to place the buttons from left to right.
        toolButtons_[tool.command] = b;
        toolButtonsInOrder_.append(b);
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    status1_ = new QLabel(bar);
    status2_ = new QLabel(bar);
    status1_->setObjectName(QStringLiteral("status1"));
    status2_->setObjectName(QStringLiteral("status2"));
    // The panels have no width or text yet: runCreationSteps sets the width, refresh the text.
    for (QLabel* l : {status1_, status2_}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        bar->addWidget(l);
    }
}

// Gives nullptr for a command without a menu entry, such as Angebote, which has only a tool
// button. find is used because operator[] would insert an empty entry for the missing command.
QAction* MainWindow::menuAction(Command command) const {
    const auto it = menuActions_.find(command);
    return it == menuActions_.end() ? nullptr : it->second;
}

// The counterpart for the tool bar; DatenbildEinAus, for example, has a menu entry but no button,
// so the result is nullptr.
QToolButton* MainWindow::toolButton(Command command) const {
    const auto it = toolButtons_.find(command);
    return it == toolButtons_.end() ? nullptr : it->second;
}

void MainWindow::wireCommand(Command command, std::function<void()> action) {
    // Both connections share one function object, so any state the action carries is the same from
    // menu and tool bar, and it lives as long as either connection. A missing entry or button is
    // skipped. Wiring a command twice adds a second connection, and both actions would then run.
    auto shared = std::make_shared<std::function<void()>>(std::move(action));
    if (QAction* a = menuAction(command)) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [shared] { (*shared)(); });
    }
    if (QToolButton* b = toolButton(command)) {
        b->setEnabled(true);
        connect(b, &QToolButton::clicked, this, [shared] { (*shared)(); });
    }
}

// --- creation steps -----------------------------------------------------------------------------

void MainWindow::runCreationSteps() {
    ui::Platform& platform = state_.platform();
    const storage::DataFolder& folder = state_.dataFolder();
    const QSize screen = platform.screenSize();

    // 1. The option file once more (the start has said already when no book is active).
    const storage::OptionsReadResult opt = storage::optionen_lesen(folder, state_.options);
    reportFailure(platform, opt.io, this);
    if (opt.noActiveBook) {
        tellNoActiveBookAtStart(state_, this);
    }

    // 2. The help file.
    const QString helpFile = folder.file(QStringLiteral("Ereignis-Hilfe.html"));
    // The path is set even if the file is missing; the check below only decides whether the user
    // is told.
    platform.setHelpFile(helpFile);
    if (!QFileInfo(helpFile).isFile()) {
        showHelpFileMissing(platform, helpFile, this);
    }

    // 3. Background colour; the data screen hidden.
    dataScreen_->hide();
    ui::applyMainBackgroundColour(*client_, state_.appearance);

    // 4. Status bar: two panels of half the screen width.
    const int panel = appearance::statusPanelWidth(screen.width());
    status1_->setFixedWidth(panel);
    status2_->setFixedWidth(panel);

    // 5. The title labels.
    layoutTitles();

    // 6. The overview buttons for the design width, 8 points.
    dataScreen_->placeButtonsForDesignWidth();

    // 7. Data screen and title labels hidden.
    dataScreen_->hide();
    title1_->hide();
    title2_->hide();

    // 8. The tool-bar button width, written back.
    knopfbreite_ = appearance::knopfbreite(state_.options.Knopfbreite);
    // The whole option record is saved here, not just the width. That is why step 1 has to read
    // the file first: otherwise older values in memory would overwrite the other settings.
    state_.options.Knopfbreite = knopfbreite_;
    reportFailure(platform, storage::optionen_speichern(folder, state_.options), this);
    layoutToolBar();

    // 9. Top-left corner, the size of the work area.
    const QRect work = platform.workArea();
    state_.taskBarAutoHide = platform.taskBarAutoHide();
    // The new size reaches the client area as a resize event, which lays out the tool bar again.
    // The call in step 8 still worked with the width from before.
    move(work.topLeft());
    resize(work.size());

    // 10. The data screen's place for this screen.
    reportFailure(platform, storage::datenbild_lesen(folder, state_.layout), this);
    // Needs the layout record read just above; the panel is only placed here and stays hidden.
    placeDataScreen();
    loadBackground();
}

void MainWindow::layoutTitles() {
    const QSize screen = state_.platform().screenSize();
    // Georgia bold 96 pixels; where the face that stands in for Georgia is too wide for the screen
    // (the first label would start left of the window), the lettering gets smaller until it fits.
    for (int px = 96; px >= 40; px -= 4) {
        const QFont f = ui::fontPixels(QStringLiteral("Georgia"), px, true);
        title1_->setFont(f);
        title2_->setFont(f);
        // The positions below are computed from the labels' widths, so the labels have to take the
        // new font's size first.
        title1_->adjustSize();
        title2_->adjustSize();
        // The first label fits if it does not start left of the screen, the second if its right
        // edge does not pass the screen's right side.
        const bool firstFits = appearance::titleLabel1Position(screen, title1_->width()).x() >= 0;
        const bool secondFits =
            appearance::titleLabel2Position(screen, title2_->width()).x() + title2_->width() <=
            screen.width();
        if (firstFits && secondFits) {
            break;
        }
    }
    title1_->move(appearance::titleLabel1Position(screen, title1_->width()));
    title2_->move(appearance::titleLabel2Position(screen, title2_->width()));
}

void MainWindow::setToolButtonWidth(int width) {
    // Changes only the window's own copy. The option record and its file stay as they are, so a
    // caller that wants to keep the width has to store it.
    knopfbreite_ = width;
    layoutToolBar();
}

void MainWindow::layoutToolBar() {
    toolBar_->setGeometry(0, 0, client_->width(), kToolBarHeight);
    // On a screen too narrow for every button at the stored width, the buttons share the width so
    // that none (and above all "Beenden") falls off the bar; the stored width stays.
    const int count = static_cast<int>(toolButtonsInOrder_.size());
    int width = knopfbreite_;
    int offer = kOfferButtonWidth;
    // With the 15 buttons of the table and a stored width of 90, this needs 14 * 90 + 70 = 1330
    // pixels. On a client 1280 wide, each button, "Angebote" included, gets 1280 / 15 = 85 pixels;
    // together they take 1275 and the last 5 stay empty.
    const int needed = (count - 1) * width + offer;
    // A client width of 0 means there is no size to share out yet; the stored width is kept, as
    // dividing would give buttons of width 0.
    if (client_->width() > 0 && needed > client_->width()) {
        width = client_->width() / count;
        offer = width;
    }
    // Captions keep Microsoft Sans Serif 11 px while they fit; narrower buttons take a condensed face,
    // smaller if need be, so that no caption is cut.
    QFont caption(QStringLiteral("Microsoft Sans Serif"));
    caption.setPixelSize(11);
    const auto fits = [this, width](const QFont& f) {
        const QFontMetrics fm(f);
        for (QToolButton* b : toolButtonsInOrder_) {
            // Leaves 8 pixels beside the text: a caption 80 pixels wide needs a button of at least
            // 88. One caption that is too wide rejects the font for the whole bar, so all buttons
            // share one face and size.
            if (fm.horizontalAdvance(b->text()) + 8 > width) {
                return false;
            }
        }
        return true;
    };
    // The first test is made with the normal font, so the loop does nothing if that fits.
    // Otherwise the condensed face is tried at 11, 10, 9 and 8 pixels, and 8 stays even if a
    // caption is still too wide.
    for (int px = 11; !fits(caption) && px >= 8; --px) {
        caption = QFont(QStringLiteral("DejaVu Sans Condensed"));
        caption.setPixelSize(px);
    }
    int x = 0;
    for (QToolButton* b : toolButtonsInOrder_) {
        b->setFont(caption);
        // "Angebote" has a width of its own, so x is summed up and not multiplied. At a width of
        // 90, 13 buttons come before it: it starts at 1170 and "Beenden" at 1240.
        const int w = (b == toolButton(Command::Angebote)) ? offer : width;
        b->setGeometry(x, 1, w, kToolButtonHeight);
        x += w;
    }
}

void MainWindow::placeDataScreen() {
    const ui::Platform& platform = state_.platform();
    // The slot picks one entry from each of the four layout arrays. GeometryDialog::slot makes the
    // same call, so its preview edits the values used here. Visibility is not touched.
    const int slot = appearance::dataScreenSlot(platform.screenSize(), platform.pixelDensity());
    const auto s = static_cast<size_t>(slot);
    const storage::ScreenLayoutRecord& l = state_.layout;
    dataScreen_->setGeometry(
        appearance::dataScreenRect(platform.screenSize(), l.Breite[s], l.Hoehe[s], l.Links[s], l.Oben[s]));
}

void MainWindow::loadBackground() {
    const QString path = appearance::backgroundPicturePath(state_.appearance, state_.dataFolder());
    // Emptied first, so that a picture that is no longer set, is missing or cannot be loaded does
    // not leave the previous one on screen.
    background_ = QPixmap();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        background_.load(path);
    }
    backgroundTile_ = ui::backgroundTile(background_);
    client_->update();
}

void MainWindow::applyBackgroundAndMenuBar() {
    const storage::AppearanceSettings& s = state_.appearance;
    // A smaller set than applyColours: the title lettering and the fonts of the status panels are
    // left as they are.
    ui::applyMainBackgroundColour(*client_, s);
    ui::applyMenuBarColour(*toolBar_, s);
    ui::applyMenuBarColour(*menuBar(), s);
    ui::applyMenuBarColour(*statusBar(), s);
    loadBackground();
}

void MainWindow::applyColours() {
    const storage::AppearanceSettings& s = state_.appearance;
    ui::applyMainBackgroundColour(*client_, s);
    ui::applyTitleLettering(*title1_, s);
    ui::applyTitleLettering(*title2_, s);
    ui::applyMenuBarColour(*toolBar_, s);
    ui::applyMenuBarColour(*menuBar(), s);
    ui::applyMenuBarColour(*statusBar(), s);
    // The panels take the status bar's face, with only the size changed to 9 points.
    QFont f = statusBar()->font();
    f.setPointSize(9);
    status1_->setFont(f);
    status2_->setFont(f);
    loadBackground();
}

// --- refresh and visibility ---------------------------------------------------------------------

void MainWindow::refresh() {
    ui::Platform& platform = state_.platform();
    // 1. and 4. Colours of the window, the title labels, the tool bar and the status bar.
    applyColours();
    // 2. Status bar.
    status1_->setText(appearance::statusAktivesBuch(state_.activeBook()));
    // The date is fetched once for both status text and caption, so the two cannot disagree if
    // midnight passes in between.
    const QDate today = platform.today();
    status2_->setText(QStringLiteral("      Norvik-Chronik %1   © 2004 - %2")
                          .arg(ProgramState::kVersionText)
                          .arg(today.year()));
    // 3. Caption.
    setWindowTitle(appearance::mainWindowCaption(today, platform.locale(), ProgramState::kVersionText));
    // 5. The chosen overview.
    dataScreen_->markChosenButton();
    // current() clamps the stored number, so a stored 5 counts as 2 here and the record is
    // corrected to 2. Without the right to write the owner file, neither the record nor the file
    // is changed.
    if (dataScreen_->current() == overview::Uebersicht::AllgemeineTermine && state_.mayWriteOwner()) {
        state_.owner.Uebersicht = 2;
        reportFailure(platform,
                      storage::stamm_speichern(state_.dataFolder(), state_.activeBook(), state_.owner), this);
    }
    // Filling comes before fitting because the column widths follow the contents.
    dataScreen_->fillCurrent();
    dataScreen_->fitColumns();
    // 6. Data screen or title labels.
    updateVisibility();
}

void MainWindow::fillOverview() {
    dataScreen_->fillCurrent();
    dataScreen_->fitColumns();
}

void MainWindow::ownerRecordRead() {
    QAction* toggle = menuAction(Command::DatenbildEinAus);
    // setChecked does not emit triggered, the signal wireCommand connects to, so setting the mark
    // here does not switch the data screen. The action exists from buildMenus on, which is why it
    // is used without a null check.
    toggle->setChecked(state_.owner.Datenbildschirm != 0);
    dataScreen_->ownerRecordRead();
}

void MainWindow::updateVisibility() {
    // While a dialog is open, its own choice of visible parts stands: GeometryDialog, for
    // instance, shows the data screen even if the owner record has it off. The columns are fitted
    // in either case.
    if (!state_.dialogOpen()) {
        const bool on = state_.owner.Datenbildschirm != 0;
        dataScreen_->setVisible(on);
        title1_->setVisible(!on);
        title2_->setVisible(!on);
    }
    // Fitted widths depend on the grids' shown size, which is known once they are laid out: right
    // after the start the overview gets the widths a later refresh gives it.
    dataScreen_->fitColumns();
    dataScreen_->fitAppointmentColumns();
}

void MainWindow::openDialog() {
    // Goes together with restoreAfterDialog: whoever calls this has to call the other once when
    // its dialog ends. GeometryDialog keeps its finished_ flag for that purpose.
    host_.windowOpened();
}

void MainWindow::restoreAfterDialog() {
    host_.windowClosed();
}

void MainWindow::hideMainScreen() {
    // Hides both alternatives whatever the owner record says. A later updateVisibility with no
    // dialog open shows the right one again.
    dataScreen_->hide();
    title1_->hide();
    title2_->hide();
}

void MainWindow::showPleaseWait(bool shown) {
    // The size has to be settled before centring: a label 200 wide in a client 1000 wide goes to x
    // = 400.
    pleaseWait_->adjustSize();
    pleaseWait_->move((client_->width() - pleaseWait_->width()) / 2,
                      (client_->height() - pleaseWait_->height()) / 2);
    pleaseWait_->setVisible(shown);
    if (shown) {
        // The label shares its parent with the data screen and the titles, so it is raised to lie
        // above them.
        pleaseWait_->raise();
    }
}

void MainWindow::toggleDataScreen() {
    QAction* entry = menuAction(Command::DatenbildEinAus);
    storage::OwnerRecord& owner = state_.owner;
    // The entry's text names what the next click will do, so switching off sets "einschalten" and
    // switching on sets "ausschalten".
    if (owner.Datenbildschirm != 0) {
        owner.Datenbildschirm = 0;
        entry->setText(QStringLiteral("Datenbildschirm einschalten"));
    } else {
        entry->setText(QStringLiteral("Datenbildschirm ausschalten"));
        owner.Datenbildschirm = 1;
    }
    entry->setChecked(owner.Datenbildschirm != 0);
    // Without the right to write the owner file, the change still takes effect in memory but is
    // not stored.
    if (state_.mayWriteOwner()) {
        const storage::DataFolder& folder = state_.dataFolder();
        if (reportFailure(state_.platform(), storage::stamm_speichern(folder, state_.activeBook(), owner),
                          this)) {
            // Read back what was written; a failed read keeps the record in memory.
            storage::OwnerRecord back = owner;
            if (storage::stamm_lesen(folder, state_.activeBook(), back).ok()) {
                owner = back;
            }
        }
    }
    // The record may have been replaced by the one read back, so the data screen takes its chosen
    // overview from it again before colours and visibility are applied.
    dataScreen_->ownerRecordRead();
    dataScreen_->applyAppearance();
    updateVisibility();
}

// --- ending -------------------------------------------------------------------------------------

void MainWindow::quit() {
    ui::Platform& platform = state_.platform();
    const storage::DataFolder& folder = state_.dataFolder();
    // 1. The option file.
    const storage::OptionsReadResult opt = storage::optionen_lesen(folder, state_.options);
    reportFailure(platform, opt.io, this);
    if (opt.noActiveBook) {
        showNoActiveBook(platform, this);
    }
    // 2. Nothing comes back while the window goes.
    host_.windowOpened();
    platform.closeHelp();
    // 3. and 4. Today into LetzterStart.
    state_.options.LetzterStart = text::formatDate(platform.today());
    reportFailure(platform, storage::optionen_speichern(folder, state_.options), this);
    // 5. The automatic backup.
    if (state_.options.AutoSicherungAn != 0) {
        runAutomaticBackup();
    }
    // 6. Version.ver receives 402.
    reportFailure(platform, storage::version_speichern(folder, state_.version), this);
    // Set before close(), which runs closeEvent before it returns, so the flag is already true
    // when closed() is emitted.
    exitStepsRan_ = true;
    // 7. The window closes; the program ends.
    close();
}

// Called from quit, which goes on with the version file and close() after this returns, so the
// window is enabled again first.
void MainWindow::runAutomaticBackup() {
    // The backup subsystem copies; the window takes no input meanwhile, so that a second "Beenden"
    // cannot run the exit steps again.
    setEnabled(false);
    host_.runAutomaticBackup();
    setEnabled(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box and Alt+F4 end at once, without the exit steps.
    state_.platform().closeHelp();
    QMainWindow::closeEvent(event);
    // An ignored close event leaves the window open and emits nothing. quit also ends here through
    // close(), so closed() is emitted on both ways out, and exitStepsRan_ tells them apart.
    if (event->isAccepted()) {
        emit closed();
    }
}

} // namespace chronik::ereignis
