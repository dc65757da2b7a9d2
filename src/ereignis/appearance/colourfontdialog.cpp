/*
 * Builds a fixed-size modal dialog around the appearance settings that the program state holds in
 * memory, and keeps sample widgets in step with them. A control's handler writes its value
 * straight into those settings and then calls showSettings(), which reads them back and repaints
 * the samples, so the widgets hold no second copy. Two stacks, one of previews and one of button
 * pages, are switched together by the current mode, and the font panel is an extra page behind the
 * mode pages. The flag filling_ separates values set by code from those set by the user. Opening
 * clears finished_, and the ways out go through leave(), which gives the main window back once per
 * opening.
 */
#include "ereignis/appearance/colourfontdialog.h"

#include "core/appearance/screenclass.h"
#include "core/appearance/tablestyle.h"
#include "core/storage/appearance.h"
#include "core/storage/datafolder.h"
#include "core/text/caption.h"
#include "ereignis/appearance/backgroundchooser.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/colourchoice.h"
#include "ui/platform/fonts.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/style/visualstyles.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {

using appearance::DialogMode;
using appearance::FontRow;

// Pages 0 to kDialogModes - 1 of the button stack belong to the modes, so the font panel, added
// after them in the constructor, gets this index. Adding another page before it would break
// fontPanelShown() and openFontPanel().
constexpr int kFontPage = appearance::kDialogModes;
constexpr QSize kDialogSize(760, 500);
constexpr int kButtonBarHeight = 50;
constexpr int kBottomButtonWidth = 130;

const QString kGrundeinstellungText =
    QString::fromUtf8("Durch die Grundeinstellung werden von Ihnen bereits geänderte\n"
                      "  Farbeinstellungen gelöscht und die in der Grundeinstellung \n"
                      "                     vordefinierten Farben eingestellt.           \n"
                      "           Möchten Sie die Grundeinstellung vornehmen.??      \n");

// The index of a table entry in appearance::colourButtons().
int colourIndex(DialogMode mode, int nth) {
    const QList<appearance::ColourButton>& all = appearance::colourButtons();
    for (int i = 0; i < all.size(); ++i) {
        // The counter drops only on entries of the wanted mode, because && skips nth-- for the
        // others. With nth = 2 the first match lowers it to 1, the second to 0, and the third
        // match is returned.
        if (all[i].mode == mode && nth-- == 0) {
            return i;
        }
    }
    // Reached when the mode has too few entries. buildModePage() uses the result as an index
    // without checking it, so the table must hold at least 9 entries for Hauptbildschirm, 4 for
    // Listen and 8 for Datenausgabe.
    return -1;
}

// Slot in the two-element check box arrays: 0 for the main screen, 1 for the data output.
// showSettings() lists its flag pairs in the same order. Other modes would also give 0, but only
// those two modes build the boxes.
int tableOf(DialogMode mode) {
    return mode == DialogMode::Datenausgabe ? 1 : 0;
}

QApplication* application() {
    // The cast gives null when no QApplication exists, for example with a plain QCoreApplication.
    // The callers test for that before they touch a visual style.
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The entry of a font list that shows name: the name itself, else the family the system uses
// for it (a Windows name mapped at start); -1 when neither is offered.
int fontEntry(const QComboBox& box, const QString& name) {
    int at = box.findText(name, Qt::MatchFixedString);
    // MatchFixedString compares without regard to case. Only a name missing from the list is
    // resolved through QFontInfo, which reports the family really used. An empty name is left out,
    // since it would resolve to the default font and look like a choice.
    if (at < 0 && !name.isEmpty()) {
        at = box.findText(QFontInfo(QFont(name)).family(), Qt::MatchFixedString);
    }
    return at;
}

} // namespace

ColourFontDialog::ColourFontDialog(ProgramHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("ColourFontDialog"));
    setWindowTitle(QString::fromUtf8("Farben & Schriften ändern."));
    setModal(true);
    setFixedSize(kDialogSize);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(10);
    outer->addLayout(body, 1);

    // Left: the caption with the mode's title, the preview, the mode selector.
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    body->addLayout(left, 1);
    captionPanel_ = new QWidget(this);
    captionPanel_->setObjectName(QStringLiteral("captionPanel"));
    auto* captionRow = new QHBoxLayout(captionPanel_);
    captionRow->setContentsMargins(4, 2, 4, 2);
    title_ = new QLabel(captionPanel_);
    title_->setObjectName(QStringLiteral("modeTitle"));
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    titleFont.setPointSize(11);
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignCenter);
    captionRow->addWidget(title_);
    left->addWidget(captionPanel_);

    previews_ = new QStackedWidget(this);
    // The order of these four pages must follow the numeric values of DialogMode, because
    // selectMode() uses the mode itself as the page index.
    previews_->addWidget(buildMainPreview());
    previews_->addWidget(buildListPreview());
    previews_->addWidget(buildOutputPreview());
    previews_->addWidget(buildStylePreview());
    left->addWidget(previews_, 1);

    auto* modes = new QGridLayout;
    modes->setContentsMargins(0, 0, 0, 0);
    for (int m = 0; m < appearance::kDialogModes; ++m) {
        auto* r = new QRadioButton(appearance::modeCaption(DialogMode(m)), this);
        r->setObjectName(QStringLiteral("mode%1").arg(m));
        modeButtons_[size_t(m)] = r;
        modes->addWidget(r, m / 2, m % 2);
        // Uses clicked and not toggled: setChecked() in selectMode() does not emit clicked, so the
        // handler does not call itself. A click on the button already checked still arrives, which
        // is how the user gets from the font panel back to the buttons of the same mode.
        connect(r, &QRadioButton::clicked, this, [this, m] { selectMode(DialogMode(m)); });
    }
    left->addLayout(modes);

    // Right: the buttons of each mode and the font panel.
    pages_ = new QStackedWidget(this);
    pages_->setFixedWidth(300);
    // Sized before the pages are built, since buildModePage() stores each button at its table
    // index and does not append. The list order therefore stays that of the colour table, whatever
    // order the buttons have on screen.
    colourButtons_.resize(appearance::colourButtons().size());
    for (int m = 0; m < appearance::kDialogModes; ++m) {
        pages_->addWidget(buildModePage(DialogMode(m)));
    }
    pages_->addWidget(buildFontPanel());
    body->addWidget(pages_);

    // Bottom: the four buttons.
    buttonBar_ = new QWidget(this);
    buttonBar_->setObjectName(QStringLiteral("buttonBar"));
    buttonBar_->setFixedHeight(kButtonBarHeight);
    auto* bar = new QHBoxLayout(buttonBar_);
    bar->setContentsMargins(8, 8, 8, 8);
    bar->setSpacing(12);
    save_ = newButton(QStringLiteral("Speichern >>"), buttonBar_);
    defaults_ = newButton(QStringLiteral("Grundeinstellung"), buttonBar_);
    quit_ = newButton(QStringLiteral("Beenden"), buttonBar_);
    help_ = newButton(QStringLiteral("Hilfe"), buttonBar_);
    bar->addStretch();
    for (QPushButton* b : {save_, defaults_, quit_, help_}) {
        b->setFixedWidth(kBottomButtonWidth);
        bar->addWidget(b);
    }
    bar->addStretch();
    outer->addWidget(buttonBar_);

    connect(save_, &QPushButton::clicked, this, &ColourFontDialog::save);
    connect(defaults_, &QPushButton::clicked, this, &ColourFontDialog::restoreDefaults);
    connect(quit_, &QPushButton::clicked, this, &ColourFontDialog::quit);
    connectWindowHelp(host_.state().platform(), *this, help_, 950);

    chooser_ = new BackgroundChooser(host_, this);
    // The chooser hands over a picture to try out. It goes into the label first, because
    // showSettings() decides from the label's pixmap and the settings whether the picture is
    // visible.
    chooser_->onPreview = [this](const QPixmap& picture) {
        mainPicture_->setPixmap(picture);
        showSettings();
    };
}

QPushButton* ColourFontDialog::newButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them through QDialog. Switching this off leaves Enter to keyPressEvent().
    b->setAutoDefault(false);
    b->setMinimumHeight(24);
    return b;
}

QPushButton* ColourFontDialog::fontButton(DialogMode mode) const {
    // The style mode has no font button, and the array has room for the three other modes only, so
    // this test also keeps the index in range.
    return mode == DialogMode::Style ? nullptr : fontButtons_[size_t(mode)];
}

bool ColourFontDialog::fontPanelShown() const {
    return pages_->currentIndex() == kFontPage;
}

// --- building -----------------------------------------------------------------------------------

QWidget* ColourFontDialog::buildMainPreview() {
    mainPreview_ = new QWidget(this);
    mainPreview_->setObjectName(QStringLiteral("mainPreview"));
    mainPreview_->setAutoFillBackground(true);
    mainPreview_->setCursor(Qt::PointingHandCursor);
    // The preview has no click signal of its own, so eventFilter() watches it for mouse presses
    // and for size changes. The picture, the lettering, the caption and the grid's viewport are
    // watched too, as they cover most of its area.
    mainPreview_->installEventFilter(this);

    // The picture is left out of the layout on purpose: it lies behind the other widgets and fills
    // the whole preview. Its geometry is set by hand in eventFilter() and showSettings().
    mainPicture_ = new QLabel(mainPreview_);
    mainPicture_->setObjectName(QStringLiteral("mainPicture"));
    mainPicture_->setScaledContents(true);
    mainPicture_->installEventFilter(this);

    menuSample_ = new QWidget(mainPreview_);
    menuSample_->setObjectName(QStringLiteral("menuBarSample"));
    menuSample_->setAutoFillBackground(true);

    lettering_ = new QLabel(QStringLiteral("Norvik-Chronik"), mainPreview_);
    lettering_->setObjectName(QStringLiteral("lettering"));
    lettering_->setFont(ui::fontPixels(QStringLiteral("Georgia"), 30, true));
    lettering_->setAttribute(Qt::WA_TranslucentBackground);
    lettering_->installEventFilter(this);

    mainCaption_ = new QLabel(QString::fromUtf8("Bestandsübersicht"), mainPreview_);
    mainCaption_->setObjectName(QStringLiteral("previewCaption"));
    mainCaption_->setAlignment(Qt::AlignCenter);
    mainCaption_->setFont(ui::fontPixels(QStringLiteral("Georgia"), 14, true));
    mainCaption_->installEventFilter(this);

    const QLocale locale = host_.state().platform().locale();
    mainGrid_ = new ui::FilterGrid(locale, QCollator(locale), mainPreview_);
    mainGrid_->setObjectName(QStringLiteral("mainPreviewGrid"));
    grid::Grid& g = mainGrid_->grid();
    g.setColCount(5);
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setRowCount(4);
    const QStringList titles{QStringLiteral("Rubrik"), QStringLiteral("Anzahl"), QStringLiteral("von"),
                             QStringLiteral("bis"), QStringLiteral("Anzahl")};
    g.setRowCells(0, titles);
    g.setRowCells(1, {QStringLiteral("Auto"), QStringLiteral("12"), QStringLiteral("2019"),
                      QStringLiteral("2024"), QStringLiteral("3")});
    g.setRowCells(2, {QStringLiteral("Haus"), QStringLiteral("7"), QStringLiteral("2021"),
                      QStringLiteral("2024"), QStringLiteral("1")});
    g.setRowCells(3, {QStringLiteral("Garten"), QStringLiteral("4"), QStringLiteral("2022"),
                      QStringLiteral("2023"), QStringLiteral("0")});
    // The marked cell as the data screen shows it: its font in the marked-row colour, not in the
    // grid's window colour, which is unreadable on the light cells.
    mainGrid_->setRowColorProc(
        [this](ui::FilterGrid&, qint32&, ui::CellCanvas& canvas, int, int, ui::CellState cell) {
            if (cell.selected) {
                canvas.fontColor = ui::farbe(host_.state().appearance.MarkiertSchriftFarbe);
            }
        });
    // In a scroll area the mouse events go to the viewport, so a filter on the grid widget itself
    // would miss presses on the cells.
    mainGrid_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(mainPreview_);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(0);
    menuSample_->setFixedHeight(18);
    layout->addWidget(menuSample_);
    layout->addSpacing(14);
    layout->addWidget(lettering_, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    auto* dataScreen = new QVBoxLayout;
    dataScreen->setContentsMargins(24, 0, 24, 0);
    dataScreen->setSpacing(0);
    dataScreen->addWidget(mainCaption_);
    dataScreen->addWidget(mainGrid_, 1);
    layout->addLayout(dataScreen, 1);
    return mainPreview_;
}

QWidget* ColourFontDialog::buildListPreview() {
    listPage_ = new QWidget(this);
    listPage_->setObjectName(QStringLiteral("listPreview"));
    auto* layout = new QHBoxLayout(listPage_);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    sampleList_ = new QListWidget(listPage_);
    sampleList_->setObjectName(QStringLiteral("sampleList"));
    sampleList_->addItems({QStringLiteral("Auto"), QStringLiteral("Garten"), QStringLiteral("Haus"),
                           QStringLiteral("Urlaub"), QStringLiteral("Versicherung")});
    sampleList_->setFixedWidth(150);
    layout->addWidget(sampleList_);

    inner_ = new QGroupBox(QString::fromUtf8("Farbe Fensterinnenflächen"), listPage_);
    inner_->setObjectName(QStringLiteral("innerGroup"));
    auto* grid = new QGridLayout(inner_);
    grid->setHorizontalSpacing(6);
    const auto row = [&](int r, const QString& caption, const QString& value, const QString& unit,
                         int width) {
        grid->addWidget(new QLabel(caption, inner_), r, 0);
        auto* edit = new QLineEdit(value, inner_);
        edit->setReadOnly(true);
        edit->setFixedWidth(width);
        edit->setAlignment(r == 0 ? Qt::AlignLeft : Qt::AlignRight);
        sampleEdits_.append(edit);
        grid->addWidget(edit, r, 1);
        if (!unit.isEmpty()) {
            grid->addWidget(new QLabel(unit, inner_), r, 2);
        }
    };
    row(0, QStringLiteral("Datum"), QStringLiteral("01.01.2025"), QString(), 100);
    row(1, QStringLiteral("Betrag"), QStringLiteral("0,00"), QString::fromUtf8("€"), 80);
    row(2, QStringLiteral("Zuzahlung"), QStringLiteral("0,00"), QString::fromUtf8("€"), 80);
    row(3, QStringLiteral("Menge"), QStringLiteral("0"), QString::fromUtf8("Stück"), 80);
    // The empty row 4 and column 3 take up the spare space, so the sample fields stay together at
    // the top left of the group.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(inner_, 1);
    return listPage_;
}

QWidget* ColourFontDialog::buildOutputPreview() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    const QLocale locale = host_.state().platform().locale();
    outputGrid_ = new ui::FilterGrid(locale, QCollator(locale), page);
    outputGrid_->setObjectName(QStringLiteral("outputPreviewGrid"));
    grid::Grid& g = outputGrid_->grid();
    g.setColCount(3);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setRowCount(4);
    g.setRowSelect(true);
    g.setRowCells(0, {QString(), QString::fromUtf8("Über"), QStringLiteral("Schrift")});
    for (int r = 1; r <= 3; ++r) {
        g.setRowCells(r, {QStringLiteral("   %1").arg(r), QStringLiteral("Farbe"), QStringLiteral("Farbe")});
    }
    outputGrid_->setRowColorProc(
        [this](ui::FilterGrid&, qint32&, ui::CellCanvas& canvas, int, int, ui::CellState cell) {
            if (cell.selected) {
                canvas.fontColor = ui::farbe(host_.state().appearance.MarkiertSchriftFarbe);
            }
        });
    layout->addWidget(outputGrid_);
    return page;
}

QWidget* ColourFontDialog::buildStylePreview() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    activeStyle_ = new QLabel(page);
    activeStyle_->setObjectName(QStringLiteral("activeStyle"));
    styleList_ = new QListWidget(page);
    styleList_->setObjectName(QStringLiteral("styleList"));
    styleList_->addItems(ui::visualStyleNames());
    layout->addWidget(activeStyle_);
    layout->addWidget(styleList_, 1);
    // activate_ is still null here, as the button is made later by buildModePage(). The handler
    // reads the member only when the signal arrives, and connecting after addItems() keeps the
    // filling of the list from triggering it.
    connect(styleList_, &QListWidget::currentRowChanged, this,
            [this](int row) { activate_->setEnabled(row >= 0); });
    connect(styleList_, &QListWidget::itemDoubleClicked, this, [this] { activateStyle(); });
    return page;
}

// Builds the button column of one mode. The colour buttons are taken by their position within the
// mode, so the calls below fix where other controls stand between them, while captions and
// settings come from the table. Reordering a mode's table entries therefore moves its buttons on
// screen.
QWidget* ColourFontDialog::buildModePage(DialogMode mode) {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const auto colour = [&](int nth) {
        const int index = colourIndex(mode, nth);
        QPushButton* b = newButton(appearance::colourButtons().at(index).caption, page);
        b->setObjectName(QStringLiteral("colour%1").arg(index));
        colourButtons_[index] = b;
        // The index is captured by value and names the entry in the whole table, not the position
        // within the mode, because chooseColour() looks it up there.
        connect(b, &QPushButton::clicked, this, [this, index] { chooseColour(index); });
        column->addWidget(b);
    };
    const auto font = [&] {
        QPushButton* b = newButton(QString::fromUtf8("Schriftart && Schriftgrösse"), page);
        fontButtons_[size_t(mode)] = b;
        connect(b, &QPushButton::clicked, this, &ColourFontDialog::openFontPanel);
        column->addWidget(b);
    };
    const auto boxes = [&] {
        const int t = tableOf(mode);
        kopf3D_[size_t(t)] =
            new QCheckBox(QString::fromUtf8("Tabellenüberschriften im 3D-Look  anzeigen."), page);
        daten3D_[size_t(t)] = new QCheckBox(QStringLiteral("Datenbereich auch in 3D anzeigen."), page);
        column->addWidget(kopf3D_[size_t(t)]);
        column->addWidget(daten3D_[size_t(t)]);
        // toggled is also emitted when showSettings() sets the box from the settings. Without the
        // filling_ test that would write the displayed value back and call showSettings() again
        // from within itself.
        connect(kopf3D_[size_t(t)], &QCheckBox::toggled, this, [this, mode](bool on) {
            if (!filling_) {
                appearance::setKopf3D(host_.state().appearance, mode, on);
                showSettings();
            }
        });
        connect(daten3D_[size_t(t)], &QCheckBox::toggled, this, [this, mode](bool on) {
            if (!filling_) {
                appearance::setDaten3D(host_.state().appearance, mode, on);
                showSettings();
            }
        });
    };
    switch (mode) {
    case DialogMode::Hauptbildschirm:
        picture_ = newButton(QStringLiteral("Hauptbildschirmhintergrund als Bild"), page);
        connect(picture_, &QPushButton::clicked, this, &ColourFontDialog::openBackgroundChooser);
        column->addWidget(picture_);
        // Entries 0 to 6 come first, then the frame button, entry 7, the font button and the 3D
        // boxes, and entry 8 last. Together that uses the mode's nine table entries once each.
        for (int i = 0; i < 7; ++i) {
            colour(i);
        }
        frameOutside_ = newButton(QStringLiteral("Datenbildschirm Umrandung aussen"), page);
        connect(frameOutside_, &QPushButton::clicked, this, &ColourFontDialog::ownColours);
        column->addWidget(frameOutside_);
        colour(7);
        font();
        boxes();
        colour(8);
        break;
    // Lists have no table, so this page gets no 3D boxes and tableOf() is not asked for this mode.
    case DialogMode::Listen:
        for (int i = 0; i < 4; ++i) {
            colour(i);
        }
        font();
        break;
    case DialogMode::Datenausgabe:
        for (int i = 0; i < 7; ++i) {
            colour(i);
        }
        font();
        boxes();
        colour(7);
        break;
    case DialogMode::Style:
        activate_ = newButton(QStringLiteral("Style aktivieren"), page);
        ownColours_ = newButton(QStringLiteral("Eigene farben aktivieren"), page);
        connect(activate_, &QPushButton::clicked, this, &ColourFontDialog::activateStyle);
        connect(ownColours_, &QPushButton::clicked, this, &ColourFontDialog::ownColours);
        column->addWidget(activate_);
        column->addWidget(ownColours_);
        break;
    }
    column->addStretch();
    return page;
}

QWidget* ColourFontDialog::buildFontPanel() {
    fontPanel_ = new QWidget(this);
    fontPanel_->setObjectName(QStringLiteral("fontPanel"));
    auto* grid = new QGridLayout(fontPanel_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(6);
    for (int r = 0; r < 2; ++r) {
        const FontRow row = FontRow(r);
        fontLabels_[size_t(r)] = new QLabel(fontPanel_);
        fontNames_[size_t(r)] = new QComboBox(fontPanel_);
        fontNames_[size_t(r)]->setObjectName(QStringLiteral("fontName%1").arg(r));
        fontSizes_[size_t(r)] = new QSpinBox(fontPanel_);
        fontSizes_[size_t(r)]->setObjectName(QStringLiteral("fontSize%1").arg(r));
        fontSizes_[size_t(r)]->setRange(1, 100);
        // Each font row takes two grid rows, the label above and name and size below. For r = 1
        // the label is in row 2 and the fields are in row 3, which leaves row 4 for the button and
        // row 5 for the stretch.
        grid->addWidget(fontLabels_[size_t(r)], r * 2, 0, 1, 2);
        grid->addWidget(fontNames_[size_t(r)], r * 2 + 1, 0);
        grid->addWidget(fontSizes_[size_t(r)], r * 2 + 1, 1);
        // Both signals are emitted for changes made by code as well, so fontChanged() has to check
        // filling_ while openFontPanel() loads the boxes.
        connect(fontNames_[size_t(r)], &QComboBox::currentTextChanged, this,
                [this, row] { fontChanged(row); });
        connect(fontSizes_[size_t(r)], qOverload<int>(&QSpinBox::valueChanged), this,
                [this, row] { fontChanged(row); });
    }
    grid->setColumnStretch(0, 1);
    back_ = newButton(QString::fromUtf8("Zurück"), fontPanel_);
    grid->addWidget(back_, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    connect(back_, &QPushButton::clicked, this, [this] { selectMode(DialogMode::Hauptbildschirm); });
    return fontPanel_;
}

// --- opening and modes --------------------------------------------------------------------------

void ColourFontDialog::openFromMainWindow() {
    ProgramState& state = host_.state();
    // Must come before showSettings() below, so that the check boxes and the table samples are
    // drawn from the coupled 3D values.
    appearance::couple3D(state.appearance);
    // The picture for the preview, also while the background is a colour (the chooser switches back).
    const QString picture =
        state.dataFolder().file(appearance::kBackgroundFolder, state.appearance.HintergrundBild);
    // Stays null when no picture is named, the file is missing or it cannot be loaded.
    // showSettings() then hides the picture label and the background colour shows.
    QPixmap pixmap;
    if (!picture.isEmpty() && QFileInfo(picture).isFile()) {
        pixmap.load(picture);
    }
    mainPicture_->setPixmap(pixmap);
    {
        const QSignalBlocker quiet(styleList_);
        styleList_->clearSelection();
        styleList_->setCurrentRow(-1);
    }
    // Set by hand because the signals of the list were blocked while its selection was cleared, so
    // the handler that normally switches this button did not run.
    activate_->setEnabled(false);
    // Arms leave() for this opening. Without it the ways out would return at once, and the
    // windowOpened() below would get no matching windowClosed().
    finished_ = false;
    selectMode(DialogMode::Hauptbildschirm);
    showSettings();
    showStyleState();
    host_.windowOpened();
    ui::placeCentred(*this, state.platform(), 0, 30);
    open();
}

void ColourFontDialog::selectMode(DialogMode mode) {
    mode_ = mode;
    modeButtons_[size_t(mode)]->setChecked(true);
    // The label draws no accelerator: "&&" is shown as one "&".
    title_->setText(text::shownCaption(appearance::modeTitle(mode)));
    previews_->setCurrentIndex(int(mode));
    // This also leaves the font panel, since its page index lies behind those of the modes.
    pages_->setCurrentIndex(int(mode));
}

// Picks the font block from the present screen size and pixel density. The font panel and the main
// screen sample both ask here, so an edited font is the one shown.
int ColourFontDialog::fontBlock() const {
    const ui::Platform& p = host_.state().platform();
    return appearance::fontBlockIndex(p.screenSize(), p.pixelDensity());
}

void ColourFontDialog::openFontPanel() {
    if (mode_ == DialogMode::Style) {
        return;
    }
    // Remembers which mode the boxes are filled for. fontChanged() reads and writes with this
    // value rather than with mode_.
    fontMode_ = mode_;
    const storage::AppearanceSettings& s = host_.state().appearance;
    // Clearing and filling the boxes emits change signals. Adding names to an empty combo box
    // selects the first one, for example, and without this flag that name would be stored before
    // the real one is looked up.
    filling_ = true;
    for (int r = 0; r < 2; ++r) {
        const FontRow row = FontRow(r);
        const bool acts = appearance::fontRowActs(fontMode_, row);
        fontLabels_[size_t(r)]->setText(appearance::fontRowCaption(fontMode_, row));
        QComboBox* names = fontNames_[size_t(r)];
        names->clear();
        names->addItems(ui::settingsFontNames(appearance::fontNameCap(fontMode_, row)));
        const std::optional<appearance::RowFont> current =
            appearance::rowFont(s, fontMode_, row, fontBlock());
        // With no stored font, or one that the list cannot show, the name box stays empty. The
        // size falls back to 1, the lower limit of the spin box, if there is no stored font.
        names->setCurrentIndex(current ? fontEntry(*names, current->name) : -1);
        fontSizes_[size_t(r)]->setValue(current ? current->size : 1);
        for (QWidget* w : {static_cast<QWidget*>(fontLabels_[size_t(r)]), static_cast<QWidget*>(names),
                           static_cast<QWidget*>(fontSizes_[size_t(r)])}) {
            w->setEnabled(acts);
        }
    }
    filling_ = false;
    pages_->setCurrentIndex(kFontPage);
}

void ColourFontDialog::fontChanged(FontRow row) {
    if (filling_ || !appearance::fontRowActs(fontMode_, row)) {
        return;
    }
    const QComboBox& names = *fontNames_[size_t(row)];
    QString name = names.currentText();
    // An empty text means that no entry is chosen, so a change of size alone stores nothing. It
    // also keeps the comparison below from taking -1 on both sides for a match.
    if (name.isEmpty()) {
        return;
    }
    // A stored Windows name is shown by the family that stands in for it; while that entry stays
    // chosen (only the size changed), the stored name is kept rather than replaced by the stand-in.
    const std::optional<appearance::RowFont> stored =
        appearance::rowFont(host_.state().appearance, fontMode_, row, fontBlock());
    if (stored && !stored->name.isEmpty() && fontEntry(names, stored->name) == names.currentIndex()) {
        name = stored->name;
    }
    // Name and size are stored as a pair, so a change of one takes the other from its box. If
    // stored name A is shown as family B and the size goes from 10 to 12, the result is A with 12.
    appearance::setRowFont(host_.state().appearance, fontMode_, row, fontBlock(),
                           {name, fontSizes_[size_t(row)]->value()});
    showSettings();
}

// --- previews -----------------------------------------------------------------------------------

void ColourFontDialog::showSettings() {
    const storage::AppearanceSettings& s = host_.state().appearance;
    // The dialog's own panels.
    ui::applyDialogFrame(*this, s);
    ui::applyDialogFrame(*captionPanel_, s);
    ui::applyDialogFrame(*buttonBar_, s);

    // Main screen: picture or colour, lettering, menu bar, the data screen's table.
    ui::applyMainBackgroundColour(*mainPreview_, s);
    // Set here as well as on resize, so the picture fits even if no resize event has come yet.
    // lower() keeps it behind the menu bar strip, the lettering and the table, which are its
    // siblings.
    mainPicture_->setGeometry(mainPreview_->rect());
    mainPicture_->lower();
    // Two conditions must hold: the settings do not ask for a plain colour (value 1), and a
    // picture was really loaded. Otherwise the colour applied above stays visible.
    mainPicture_->setVisible(s.HintergrundAlsFarbe != 1 && mainPicture_->pixmap().isNull() == false);
    ui::applyTitleLettering(*lettering_, s);
    ui::applyMenuBarColour(*menuSample_, s);
    ui::setBackground(*mainCaption_, ui::farbe(s.DatenbildFarbe));
    ui::setTextColour(*mainCaption_, ui::farbe(s.HauptKopfSchriftFarbe));
    // The data screen's table in the fonts of this screen's block, the block the font panel edits.
    appearance::TableStyle haupt = appearance::hauptTabellenStil(s);
    const storage::FontBlock& block = s.Schriftbloecke[size_t(fontBlock())];
    haupt.titel = {block.TitelSchrift, block.TitelGroesse};
    haupt.daten = {block.DatenSchrift, block.DatenGroesse};
    // Starts from a copy of the grid's own font and replaces name and size only, so its other
    // attributes are kept. The output grid below is treated the same way.
    grid::FontText font = mainGrid_->grid().font();
    font.name = haupt.daten.name;
    font.size = haupt.daten.size;
    mainGrid_->grid().setFont(font);
    mainGrid_->grid().setSelectRowColor(s.MarkiertHgFarbe);
    appearance::applyTableStyle(mainGrid_->grid(), haupt);
    mainGrid_->grid().colSetMaxWidths(false, false, true);

    // Lists, frames and inner areas.
    ui::applyDialogFrame(*listPage_, s);
    ui::applyListColours(*sampleList_, s);
    ui::applyInnerPanel(*inner_, s);
    for (QWidget* edit : sampleEdits_) {
        ui::applyListColours(*edit, s);
    }

    // Data output.
    const appearance::TableStyle ausgabe = appearance::ausgabeTabellenStil(s);
    font = outputGrid_->grid().font();
    font.name = ausgabe.daten.name;
    font.size = ausgabe.daten.size;
    outputGrid_->grid().setFont(font);
    outputGrid_->grid().setSelectRowColor(s.MarkiertHgFarbe);
    appearance::applyTableStyle(outputGrid_->grid(), ausgabe);
    outputGrid_->grid().colSetMaxWidths(false, false, true);

    // The check boxes and their coupling.
    filling_ = true;
    const std::array<std::pair<std::int32_t, std::int32_t>, 2> flags{
        std::pair{s.HauptKopf3D, s.HauptDaten3D}, std::pair{s.AusgabeKopf3D, s.AusgabeDaten3D}};
    for (size_t t = 0; t < 2; ++t) {
        kopf3D_[t]->setChecked(flags[t].first == 1);
        // The data area can be 3D only together with the headings. With stored flags 0 and 1 both
        // boxes appear unchecked and the second is disabled, but the stored 1 is not changed here.
        daten3D_[t]->setChecked(flags[t].first == 1 && flags[t].second == 1);
        daten3D_[t]->setEnabled(flags[t].first == 1);
    }
    filling_ = false;
}

void ColourFontDialog::showStyleState() {
    const ProgramState& state = host_.state();
    const QApplication* app = application();
    activeStyle_->setText(QStringLiteral("Aktiver Style > ") +
                          (app ? ui::currentVisualStyle(*app) : ui::kDefaultStyleName));
    // A style that draws its own frames closes the mode for lists and frames. This has to be
    // called again after each change of style, or the radio button keeps its old state.
    modeButtons_[size_t(DialogMode::Listen)]->setEnabled(!state.styleDrawsFrames());
}

bool ColourFontDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainPreview_ && event->type() == QEvent::Resize) {
        mainPicture_->setGeometry(mainPreview_->rect());
    }
    // The event type is tested first, because the filter is already installed while the preview is
    // being built and mainGrid_ may still be null. The test of mode_ limits presses to the main
    // screen mode.
    if (event->type() == QEvent::MouseButtonPress && mode_ == DialogMode::Hauptbildschirm &&
        (watched == mainPreview_ || watched == mainPicture_ || watched == lettering_ ||
         watched == mainCaption_ || watched == mainGrid_->viewport())) {
        openBackgroundChooser();
        // The press ends here, so the sample grid does not move its marked cell when the chooser
        // is opened.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ColourFontDialog::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button; Escape stays the dialog's own: "Beenden".
    if (!handleDialogKeys(*this, event, [] {}, {})) {
        QDialog::keyPressEvent(event);
    }
}

// --- colours ------------------------------------------------------------------------------------

void ColourFontDialog::chooseColour(int index) {
    const QList<appearance::ColourButton>& table = appearance::colourButtons();
    if (index < 0 || index >= table.size()) {
        return;
    }
    const appearance::ColourButton& button = table[index];
    ProgramState& state = host_.state();
    storage::AppearanceSettings& s = state.appearance;
    // A reference into the settings through the table's member pointer: assigning to it changes
    // the stored colour directly. An entry without the preset flag opens the colour choice without
    // a starting colour.
    std::int32_t& setting = s.*(button.setting);
    const bool background = button.setting == &storage::AppearanceSettings::HauptHintergrundFarbe;
    if (background) {
        // Colour mode, also when the choice is cancelled.
        s.HintergrundAlsFarbe = 1;
    }
    const ui::ColourChoice choice =
        ui::chooseStoredColour(state.platform(), state.dataFolder(),
                               button.preset ? std::optional<std::int32_t>(setting) : std::nullopt,
                               ui::CustomColoursWrite::AfterConfirmed, this);
    // Empty when the choice was cancelled, and the old colour then stays. The result of writing
    // the custom colours is reported separately below.
    if (choice.colour) {
        setting = *choice.colour;
    }
    reportFailure(state.platform(), choice.written, this);
    // The background entry counts even without a new colour, because it has already switched from
    // picture to colour mode above. Cancelling any other entry leaves the main window untouched.
    if (button.appliesToMainWindow && (choice.colour || background)) {
        host_.applyMainBackground();
    }
    showSettings();
}

void ColourFontDialog::openBackgroundChooser() {
    chooser_->openChooser();
    showSettings();
}

// --- ways out -----------------------------------------------------------------------------------

bool ColourFontDialog::leave() {
    if (finished_) {
        return false;
    }
    // Set before anything is closed, so that a nested call ends at the test above and
    // windowClosed() runs once per opening.
    finished_ = true;
    chooser_->close();
    // Every way out gives the result Rejected, saving included, so the result code does not tell
    // whether anything was written.
    QDialog::done(QDialog::Rejected);
    host_.windowClosed();
    return true;
}

// QDialog calls this for Escape and when the window is closed by its frame. The override sends
// both through leave(); the base version would hide the dialog without giving the main window
// back.
void ColourFontDialog::reject() {
    quit();
}

void ColourFontDialog::quit() {
    // The changes stay in memory and are written with the next save.
    leave();
}

void ColourFontDialog::save() {
    ProgramState& state = host_.state();
    // Closed before writing, so a failure message belongs to the main window and not to a hidden
    // dialog. The settings live in the program state and are not affected by closing.
    leave();
    reportFailure(state.platform(), storage::farben_speichern(state.dataFolder(), state.appearance),
                  host_.mainWidget());
    host_.refreshMainWindow();
}

void ColourFontDialog::restoreDefaults() {
    ProgramState& state = host_.state();
    const ui::Button answer = state.platform().message(ui::MessageType::Information, windowTitle(),
                                                       kGrundeinstellungText, ui::Buttons::YesNo, this,
                                                       ui::Button::No); // Enter keeps the settings
    // Asked while the dialog is still open: any answer but Yes returns to it with the settings
    // unchanged.
    if (answer != ui::Button::Yes) {
        return;
    }
    leave();
    reportFailure(state.platform(), storage::farben_grundwerte(state.dataFolder(), state.appearance),
                  host_.mainWidget());
    host_.placeDataScreen();
    host_.refreshMainWindow();
}

// --- styles -------------------------------------------------------------------------------------

void ColourFontDialog::activateStyle() {
    QListWidgetItem* item = styleList_->currentItem();
    QApplication* app = application();
    // The order matters: item and application are checked before item->text() is read. If the
    // style cannot be applied, the stored name and its file keep their old values.
    if (!item || !app || !ui::applyVisualStyle(*app, item->text())) {
        return;
    }
    ProgramState& state = host_.state();
    state.styleName = item->text();
    reportFailure(state.platform(), storage::styledat_speichern(state.dataFolder(), state.styleName), this);
    host_.maximiseMainWindow();
    // Moves away from the list mode before showStyleState() disables its radio button; otherwise
    // the dialog would stay in a mode that can no longer be chosen.
    if (state.styleDrawsFrames() && mode_ == DialogMode::Listen) {
        selectMode(DialogMode::Style);
    }
    showStyleState();
    showSettings();
}

// Goes back to the default style and, unlike activateStyle(), closes the dialog first. Messages
// about a failed write therefore go to the main window.
void ColourFontDialog::ownColours() {
    ProgramState& state = host_.state();
    leave();
    if (QApplication* app = application()) {
        ui::applyVisualStyle(*app, ui::kDefaultStyleName);
    }
    state.styleName = ui::kDefaultStyleName;
    reportFailure(state.platform(), storage::styledat_speichern(state.dataFolder(), state.styleName),
                  host_.mainWidget());
    host_.maximiseMainWindow();
    // Opens all modes again; showStyleState() below then decides about the list mode from the new
    // style name.
    for (QRadioButton* r : modeButtons_) {
        r->setEnabled(true);
    }
    showStyleState();
}

} // namespace chronik::ereignis
