/*
 * Edits the stored settings of one print job at a time: selectJob() fills the controls from that
 * job's block in the program state, and save() writes them back into the block of the job selected
 * last and then to the settings file. Edits live in the controls alone until then, so changing the
 * job or closing drops what was not saved. openFromMainWindow() rereads the file before it fills
 * the controls and runs the dialog between the host's opened and closed calls. A key filter on the
 * fields turns Enter and the arrows into focus moves.
 */
#include "ereignis/printing/printersettingsdialog.h"

#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/fonts.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"
#include "ui/widgets/spinedit.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace chronik::ereignis {

namespace {

using storage::PrintJob;

// A spin edit whose text may be emptied: an empty text (or one that is no number) counts as 0.
class SettingSpinEdit : public ui::SpinEdit {
public:
    using ui::SpinEdit::SpinEdit;

protected:
    // Blank text must count as Acceptable: a Qt spin box takes anything less as unfinished input
    // and puts the former value back when the field is left.
    QValidator::State validate(QString& input, int& pos) const override {
        if (input.trimmed().isEmpty()) {
            return QValidator::Acceptable;
        }
        return ui::SpinEdit::validate(input, pos);
    }
    // The whole text has to be a number: " 12 " gives 12, while an empty text, "12 mm" or a number
    // too large for int gives 0.
    int valueFromText(const QString& text) const override {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        return ok ? v : 0;
    }
};

// The jobs in the order of the panel's buttons.
constexpr std::array<PrintJob, 4> kPanelJobs = {PrintJob::Datendatei, PrintJob::Rubrik, PrintJob::Datensatz,
                                                PrintJob::Termine};

// Gives both the button captions and the name in the title. Datendatei leaves the switch and takes
// the return at the end, which also satisfies the compiler.
QString jobName(PrintJob job) {
    switch (job) {
    case PrintJob::Rubrik:
        return QStringLiteral("Rubrik drucken");
    case PrintJob::Termine:
        return QStringLiteral("Termine drucken");
    case PrintJob::Datensatz:
        return QStringLiteral("Datensatz drucken");
    case PrintJob::Datendatei:
        break;
    }
    return QStringLiteral("Datendatei drucken");
}

// The position in kPanelJobs is also the index into jobs_: Datendatei 0, Rubrik 1, Datensatz 2,
// Termine 3. A job missing from the array would give 4, one past the last button, so a new job
// needs an entry there.
int panelIndex(PrintJob job) {
    return static_cast<int>(std::find(kPanelJobs.begin(), kPanelJobs.end(), job) - kPanelJobs.begin());
}

} // namespace

PrinterSettingsDialog::PrinterSettingsDialog(ProgramHost& host, QWidget* parent)
    : QDialog(parent), host_(host), state_(host.state()) {
    setWindowTitle(QStringLiteral("Druckereinstellung"));
    setModal(true);

    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);

    auto* grid = new QGridLayout;
    const QStringList labels = {QStringLiteral("Zeichengröße"),  QStringLiteral("Linienstärke"),
                                QStringLiteral("Anzahl Zeilen"), QStringLiteral("Zeilenabstand"),
                                QStringLiteral("Linker Rand"),   QStringLiteral("Breite Beschreibung")};
    // The row number is the Field value, so the labels above must stay in the order of that enum;
    // save() picks its values by the same numbers.
    for (int i = 0; i < kFields; ++i) {
        spins_[i] = new SettingSpinEdit(this);
        spins_[i]->setMinimumWidth(90);
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(spins_[i], i, 1);
    }
    fonts_ = new QComboBox(this);
    // Editable, so that a stored font name the list lacks can still be shown and kept; NoInsert
    // stops Enter from adding typed names to the list.
    fonts_->setEditable(true);
    fonts_->setInsertPolicy(QComboBox::NoInsert);
    fonts_->addItems(fontNames());
    fonts_->setMinimumWidth(200);
    usedFont_ = new QLabel(this);
    grid->addWidget(new QLabel(QStringLiteral("Schriftart"), this), kFields, 0);
    grid->addWidget(fonts_, kFields, 1, 1, 2);
    grid->addWidget(usedFont_, kFields + 1, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    jobPanel_ = new QWidget(this);
    jobPanel_->setAutoFillBackground(true);
    auto* jobsLayout = new QVBoxLayout(jobPanel_);
    for (std::size_t i = 0; i < kPanelJobs.size(); ++i) {
        jobs_[i] = new QPushButton(jobName(kPanelJobs[i]), jobPanel_);
        jobs_[i]->setAutoDefault(false);
        jobsLayout->addWidget(jobs_[i]);
        const PrintJob job = kPanelJobs[i];
        connect(jobs_[i], &QPushButton::clicked, this, [this, job] { selectJob(job); });
    }
    jobsLayout->addStretch(1);

    save_ = new QPushButton(QStringLiteral("Speichern >>"), this);
    quit_ = new QPushButton(QStringLiteral("Beenden"), this);
    grund_ = new QPushButton(QStringLiteral("Grundeinstellung"), this);
    help_ = new QPushButton(QStringLiteral("Hilfe"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {save_, quit_, grund_, help_}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
        // then press one of them.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(title_);
    left->addLayout(grid);
    left->addStretch(1);
    auto* upper = new QHBoxLayout;
    upper->addLayout(left, 1);
    upper->addWidget(jobPanel_);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(upper, 1);
    outer->addLayout(buttons);

    // Enter and the arrows move between the controls and never step a value.
    for (QWidget* w : std::initializer_list<QWidget*>{spins_[0], spins_[1], spins_[2], spins_[3], spins_[4],
                                                      spins_[5], fonts_, fonts_->lineEdit()}) {
        w->installEventFilter(this);
    }
    for (ui::SpinEdit* s : spins_) {
        // A spin box keeps its line edit as a child object, so the filter sits on both and catches
        // the key whichever of the two receives it.
        if (QLineEdit* edit = s->findChild<QLineEdit*>()) {
            edit->installEventFilter(this);
        }
    }

    connect(fonts_, &QComboBox::currentTextChanged, this, &PrinterSettingsDialog::showUsedFont);
    connect(save_, &QPushButton::clicked, this, &PrinterSettingsDialog::save);
    connect(quit_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grund_, &QPushButton::clicked, this, &PrinterSettingsDialog::restoreDefaults);
    connectWindowHelp(state_.platform(), *this, help_, 1350);
    // Comes last because it writes to the title, the spin edits, the font list and the font label,
    // which must all exist by now.
    selectJob(PrintJob::Datendatei);
}

PrinterSettingsDialog::~PrinterSettingsDialog() = default;

// Substituted names are offered even where no such font is installed. A name found in both sources
// is kept once, and the case-blind order puts "arial" next to "Arial" instead of behind "Z".
QStringList PrinterSettingsDialog::fontNames() {
    QStringList names = QFontDatabase::families();
    for (const auto& pair : ui::fontSubstitutionTable()) {
        names.append(pair.first);
    }
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QPushButton* PrinterSettingsDialog::jobButton(PrintJob job) const {
    return jobs_[static_cast<std::size_t>(panelIndex(job))];
}

void PrinterSettingsDialog::openFromMainWindow() {
    host_.windowOpened();
    ui::applyDialogFrame(*this, state_.appearance);
    ui::applyInnerPanel(*jobPanel_, state_.appearance);
    // A missing or unreadable file leaves the values in memory.
    storage::drucker_lesen(state_.dataFolder(), state_.printerSettings);
    // Has to follow the read, since it copies the block into the controls; done earlier, they
    // would show the values from before.
    selectJob(PrintJob::Datendatei);
    adjustSize();
    ui::placeCentred(*this, state_.platform(), 0, 50);
    spins_[0]->setFocus(Qt::OtherFocusReason);
    // Blocks until the dialog is closed, so the host hears of the closing only after that.
    exec();
    host_.windowClosed();
}

// Overwrites whatever the controls hold without asking, and sets job_, which decides the block
// save() writes to.
void PrinterSettingsDialog::selectJob(PrintJob job) {
    job_ = job;
    title_->setText(QStringLiteral("Einstellungen für >") + jobName(job) + QStringLiteral("<"));
    const storage::PrinterBlock& b = state_.printerSettings.block(job);
    // Listed in the order of Field, as the index is shared with spins_.
    const int values[kFields] = {b.Zeichengroesse, b.Linienstaerke, b.AnzahlZeilen,
                                 b.Zeilenabstand,  b.LinkerRand,    b.BreiteBeschreibung};
    for (int i = 0; i < kFields; ++i) {
        spins_[i]->setValue(values[i]);
    }
    fonts_->setCurrentText(b.Schrift);
    // Qt emits currentTextChanged only for a real change, so two jobs with the same font would not
    // refresh the label through the signal.
    showUsedFont();
}

// QFontInfo names the family Qt really picks for the request, which differs from the chosen name
// where that font is not installed.
void PrinterSettingsDialog::showUsedFont() {
    const QString name = fonts_->currentText();
    usedFont_->setText(name.isEmpty() ? QString()
                                      : QStringLiteral("verwendet: ") + QFontInfo(QFont(name)).family());
}

// Goes by the text on screen and not by value(), with the rule of valueFromText(): empty or no
// number is stored as 0. The block in memory changes before the file is written, so after a
// reported write failure the new values still hold for this run.
void PrinterSettingsDialog::save() {
    int values[kFields];
    for (int i = 0; i < kFields; ++i) {
        bool ok = false;
        const int v = spins_[i]->text().trimmed().toInt(&ok);
        values[i] = ok ? v : 0;
    }
    storage::PrinterBlock& b = state_.printerSettings.block(job_);
    b.Zeichengroesse = values[Zeichengroesse];
    b.Linienstaerke = values[Linienstaerke];
    b.AnzahlZeilen = values[AnzahlZeilen];
    b.Zeilenabstand = values[Zeilenabstand];
    b.LinkerRand = values[LinkerRand];
    b.BreiteBeschreibung = values[BreiteBeschreibung];
    // Cut to the length the record allows; a longer typed name loses its end.
    b.Schrift = fonts_->currentText().left(storage::PrinterBlock::kSchriftCap);
    reportFailure(state_.platform(), storage::drucker_speichern(state_.dataFolder(), state_.printerSettings),
                  this);
}

void PrinterSettingsDialog::restoreDefaults() {
    ui::Platform& platform = state_.platform();
    const ui::Button answer =
        platform.message(ui::MessageType::Information, QStringLiteral("Grundeinstellung"),
                         QStringLiteral("Durch die Grundeinstellung werden von Ihnen bereits geänderten\n"
                                        "Druckereinstellungen gelöscht und die in der Grundeinstellung \n"
                                        "                     vordefinierten Werte eingestellt.           \n"
                                        "          Möchten Sie die Grundeinstellung vornehmen.??      \n"),
                         ui::Buttons::YesNo, this, ui::Button::No); // Enter keeps the settings
    if (answer == ui::Button::Yes) {
        reportFailure(platform, storage::drucker_grundwerte(state_.dataFolder(), state_.printerSettings),
                      this);
    }
    // Reached with either answer. The controls are not refilled here; the next opening does that
    // from the file.
    reject();
}

void PrinterSettingsDialog::keyPressEvent(QKeyEvent* event) {
    // Enter on a focused button presses it (in the fields it moves on, see eventFilter); Escape
    // stays the dialog's own: "Beenden".
    if (!handleDialogKeys(*this, event, [] {}, {})) {
        QDialog::keyPressEvent(event);
    }
}

// Returning true swallows the key, so the spin edits do not step and the font box does not change
// its entry. Other keys and other events take the normal way.
bool PrinterSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            focusNextChild();
            return true;
        case Qt::Key_Up:
            focusPreviousChild();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace chronik::ereignis
