/*
 * Builds and runs the fields for one event: the data group, the description, the radio buttons and
 * the panel of pick lists. The host window places these widgets through columnsLayout, calls
 * attachKeys once and reads the result with input. Mouse clicks, arrow keys and picked entries all
 * lead to showList, which keeps the visible pick list in step with the field being filled. The
 * radio buttons hold whether the event is an expense, and the visibility of the back button holds
 * whether the description is enlarged; neither is stored a second time.
 */
#include "ereignis/events/eventform.h"

#include "core/text/cp1252.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/currencyedit.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/limitededit.h"
#include "ui/widgets/spinedit.h"
#include "ui/widgets/storablecheck.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace chronik::ereignis {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// Labels, edit fields and buttons draw their text with different palette roles, so all three are
// set and one function serves each kind. The rest of the widget's palette is kept.
void colourText(QWidget& w, const QColor& c) {
    QPalette pal = w.palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    w.setPalette(pal);
}

} // namespace

// The widgets become children of the window or of its groups, not of this object, which only
// connects them. The platform is kept by reference and must outlive the form.
EventForm::EventForm(QWidget* window, ui::Platform& platform, const EventFormTexts& texts)
    : QObject(window), window_(window), platform_(platform) {
    stammGroup = new QGroupBox(texts.stammTitle, window);
    rubrik = new ui::LimitedEdit(20, platform, stammGroup);
    ereignis = new ui::LimitedEdit(30, platform, stammGroup);
    wo = new ui::LimitedEdit(30, platform, stammGroup);
    wann = new ui::DateEdit(stammGroup);
    // The date is asked for through a function instead of being stored, so a window that stays
    // open past midnight works with the new day, and tests can supply their own.
    wann->setTodayProvider([&platform] { return platform.today(); });
    betrag = new ui::CurrencyEdit(stammGroup);
    waehrung = new QLabel(stammGroup);
    waehrung->setMinimumWidth(30);
    ausgaben = new QRadioButton(QStringLiteral("Ausgaben"), stammGroup);
    einnahmen = new QRadioButton(texts.einnahmenLabel, stammGroup);
    termin = new ui::DateEdit(stammGroup);
    termin->setTodayProvider([&platform] { return platform.today(); });
    vorlauf = new ui::SpinEdit(stammGroup);
    auto* tage = new QLabel(QStringLiteral("Tage"), stammGroup);

    const QLocale locale = platform.locale();
    for (QWidget* w : std::initializer_list<QWidget*>{betrag, wann, termin, vorlauf}) {
        w->setLocale(locale);
    }

    auto* grid = new QGridLayout(stammGroup);
    int row = 0;
    // Adds one row of label and field and counts up row. The label is returned because
    // checkStorable later names the offending field by the label's text.
    auto addRow = [&](const QString& label, QWidget* field, QWidget* extra = nullptr) {
        auto* shown = new QLabel(label, stammGroup);
        grid->addWidget(shown, row, 0);
        if (extra) {
            auto* box = new QHBoxLayout;
            box->addWidget(field, 1);
            box->addWidget(extra);
            grid->addLayout(box, row, 1);
        } else {
            grid->addWidget(field, row, 1);
        }
        ++row;
        return shown;
    };
    rubrikLabel_ = addRow(QStringLiteral("Rubrik"), rubrik);
    ereignisLabel_ = addRow(QStringLiteral("Ereignis"), ereignis);
    woLabel_ = addRow(QStringLiteral("Wo fand das Ereignis statt?"), wo);
    addRow(QStringLiteral("Wann fand das Ereignis statt?"), wann);
    addRow(QStringLiteral("Kosten für das Ereignis ?\?"), betrag, waehrung);
    auto* radios = new QHBoxLayout;
    if (texts.einnahmenFirst) {
        radios->addWidget(einnahmen);
        radios->addWidget(ausgaben);
    } else {
        radios->addWidget(ausgaben);
        radios->addWidget(einnahmen);
    }
    radios->addStretch(1);
    // The radio buttons take a row without a label, so row is counted up by hand: five rows came
    // before, the buttons get row 5 and the reminder date row 6.
    grid->addLayout(radios, row++, 1);
    addRow(texts.terminLabel, termin);
    addRow(QStringLiteral("Anz. Tage Terminvorlauf"), vorlauf, tage);
    grid->setColumnStretch(1, 1);

    descriptionGroup = new QGroupBox(QStringLiteral("Beschreibung bis 5000 Zeichen"), window);
    beschreibung = new QPlainTextEdit(descriptionGroup);
    beschreibung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the description instead of inserting a tab character; the way on to the pick
    // lists below depends on it.
    beschreibung->setTabChangesFocus(true);
    auto* descLayout = new QVBoxLayout(descriptionGroup);
    descLayout->addWidget(beschreibung);
    enlarge = new QPushButton(QStringLiteral("Beschreibung vergrößern"), window);
    back = new QPushButton(QStringLiteral("Zurück"), window);
    back->hide();

    picks = new PickListPanel(window);

    // Each call puts its second widget directly behind its first, so the chain has to be built
    // from front to back.
    QWidget::setTabOrder(rubrik, ereignis);
    QWidget::setTabOrder(ereignis, wo);
    QWidget::setTabOrder(wo, wann);
    QWidget::setTabOrder(wann, betrag);
    // The two radio buttons follow the order in which they were laid out. With income first the
    // chain is amount, income, expense, reminder date; otherwise expense comes before income.
    QWidget::setTabOrder(betrag, texts.einnahmenFirst ? einnahmen : ausgaben);
    QWidget::setTabOrder(texts.einnahmenFirst ? einnahmen : ausgaben,
                         texts.einnahmenFirst ? ausgaben : einnahmen);
    QWidget::setTabOrder(texts.einnahmenFirst ? ausgaben : einnahmen, termin);
    QWidget::setTabOrder(termin, vorlauf);
    QWidget::setTabOrder(vorlauf, beschreibung);
    // After the description the pick list shown (the others are hidden and skipped).
    QWidget::setTabOrder(beschreibung, picks->view(PickKind::Rubrik));
    QWidget::setTabOrder(picks->view(PickKind::Rubrik), picks->view(PickKind::Ereignis));
    QWidget::setTabOrder(picks->view(PickKind::Ereignis), picks->view(PickKind::Wo));

    keys = new ui::FormKeys(window, beschreibung);
    // The category is the first field and differs from the others in its first flag, which fits
    // arrowMoved: for this field it handles only the move down.
    keys->addArrowField(rubrik, false, true);
    keys->addArrowField(ereignis, true, true);
    keys->addArrowField(wo, true, true);
    keys->addArrowField(wann, true, true);
    if (texts.terminArrows) {
        keys->addArrowField(termin, true, true);
    }
    if (texts.keypadStepping) {
        keys->setStepField(wann);
        connect(keys, &ui::FormKeys::stepped, this,
                [this](int days) { wann->stepDays(days, platform_.today()); });
    }
    connect(keys, &ui::FormKeys::arrowMoved, this, &EventForm::arrowMoved);
    connect(picks, &PickListPanel::entryClicked, this, &EventForm::pickEntry);
    // clicked reports the user's action only. setExpense checks the buttons from code, which does
    // not emit it, so there is no loop and radioChosen stays silent on presets.
    connect(ausgaben, &QRadioButton::clicked, this, [this] {
        setExpense(true);
        emit radioChosen(true);
    });
    connect(einnahmen, &QRadioButton::clicked, this, [this] {
        setExpense(false);
        emit radioChosen(false);
    });
    connect(enlarge, &QPushButton::clicked, this, [this] { setEnlarged(true); });
    connect(back, &QPushButton::clicked, this, [this] { setEnlarged(false); });

    // These filters serve the mouse clicks that switch the pick list; the pick lists themselves
    // are watched only from attachKeys on.
    for (QWidget* w : std::initializer_list<QWidget*>{rubrik, ereignis, wo}) {
        w->installEventFilter(this);
    }
    colourText(*ausgaben, kRed);
}

// Has to be called by the window after construction; until then Enter in a pick list does not
// reach eventFilter.
void EventForm::attachKeys() {
    keys->attach();
    // Enter in a pick list takes its current entry as a click does; watched after the form's keys,
    // so that this filter runs first.
    for (int i = 0; i < 3; ++i) {
        // The casts here, in eventFilter and in applyLook rely on the three values of PickKind
        // being 0, 1 and 2.
        picks->view(static_cast<PickKind>(i))->installEventFilter(this);
    }
}

bool EventForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int i = 0; i < 3; ++i) {
            const auto kind = static_cast<PickKind>(i);
            QListView* view = picks->view(kind);
            if (watched == view && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // Without a current entry nothing is taken, but Enter is still swallowed, so that
                // it does not go on to the form's keys or the window.
                if (view->currentIndex().isValid()) {
                    pickEntry(kind, view->currentIndex().data().toString());
                }
                return true;
            }
        }
    }
    // The press is only observed and then passed on, so the field still sets its cursor. Reaching
    // a field with Tab does not come through here and leaves the pick list as it is.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == rubrik) {
            picks->showList(PickKind::Rubrik);
        } else if (watched == ereignis) {
            picks->showList(PickKind::Ereignis);
        } else if (watched == wo) {
            picks->showList(PickKind::Wo);
        }
    }
    return QObject::eventFilter(watched, event);
}

// Leads the user through the form: a picked category moves on to the event, a picked event to the
// place, a picked place to the day. The list of places stays visible at the end, since the day has
// no pick list.
void EventForm::pickEntry(PickKind kind, const QString& text) {
    switch (kind) {
    case PickKind::Rubrik:
        rubrik->setText(text);
        ereignis->setFocus(Qt::OtherFocusReason);
        picks->showList(PickKind::Ereignis);
        break;
    case PickKind::Ereignis:
        ereignis->setText(text);
        wo->setFocus(Qt::OtherFocusReason);
        picks->showList(PickKind::Wo);
        break;
    case PickKind::Wo:
        wo->setText(text);
        wann->lineEdit()->setFocus(Qt::OtherFocusReason);
        break;
    }
}

// Shows the list of the field the arrow leads to; the focus is not set here. From the event field,
// down brings the places and up the categories. Moves without a case, such as down from the place
// to the day, leave the list as it is.
void EventForm::arrowMoved(QWidget* field, bool down) {
    if (field == rubrik && down) {
        picks->showList(PickKind::Ereignis);
    } else if (field == ereignis) {
        picks->showList(down ? PickKind::Wo : PickKind::Rubrik);
    } else if (field == wo && !down) {
        picks->showList(PickKind::Ereignis);
    } else if (field == wann && !down) {
        picks->showList(PickKind::Wo);
    }
}

// Collects the texts as typed, without checking them; invalid dates or missing fields are found
// only when the caller builds the event from them.
events::EventInput EventForm::input() const {
    events::EventInput in;
    in.rubrik = rubrik->text();
    in.ereignis = ereignis->text();
    in.wo = wo->text();
    in.wann = wann->text();
    in.betrag = betrag->text();
    in.einnahmen = einnahmen->isChecked();
    in.termin = termin->text();
    in.vorlauf = vorlauf->cleanText();
    in.beschreibung = keys->descriptionText(); // without a line break the focus inserted
    return in;
}

// Checks the wanted button instead of unchecking the other, because Qt does not let the checked
// button of an exclusive pair be unchecked directly. Amount and currency turn red for an expense
// and black for income, while the expense button itself stays red in both cases.
void EventForm::setExpense(bool expense) {
    (expense ? ausgaben : einnahmen)->setChecked(true);
    const QColor& c = expense ? kRed : kBlack;
    colourText(*waehrung, c);
    colourText(*betrag, c);
    colourText(*ausgaben, kRed);
}

// The description grows because a layout gives the room of hidden widgets to the visible ones.
// What was typed in the hidden fields is kept and still read by input.
void EventForm::setEnlarged(bool on) {
    stammGroup->setVisible(!on);
    enlarge->setVisible(!on);
    back->setVisible(on);
}

// Asks for visibility relative to the window, so the answer is right even while the window itself
// is not shown; isVisible would then be false in either state.
bool EventForm::enlarged() const {
    return back->isVisibleTo(window_);
}

// Stored line breaks of two characters become the single one used in the editor: "a\r\nb" is set
// as "a\nb".
void EventForm::setDescription(const QString& stored) {
    QString t = stored;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    beschreibung->setPlainText(t);
}

void EventForm::applyLook(const storage::AppearanceSettings& s, bool outputLists, QSize screen, int dpi) {
    ui::applyDialogFrame(*window_, s);
    ui::applyInnerPanel(*stammGroup, s);
    ui::applyInnerPanel(*descriptionGroup, s);
    ui::applyInnerPanel(*picks, s);
    for (QWidget* w : std::initializer_list<QWidget*>{rubrik, ereignis, wo, wann->lineEdit(),
                                                      termin->lineEdit(), vorlauf, beschreibung}) {
        ui::applyListColours(*w, s);
    }
    // Gives the amount the general list colour first; setExpense at the end has to come later, or
    // the red of an expense would be lost. When neither button is checked yet, that call selects
    // expense.
    ui::applyListColours(*betrag, s);
    for (int i = 0; i < 3; ++i) {
        QListView* v = picks->view(static_cast<PickKind>(i));
        if (outputLists) {
            ui::applyOutputList(*v, s, screen, dpi);
        } else {
            ui::applyListColours(*v, s);
        }
    }
    // The amount's colour follows the radio buttons.
    setExpense(!einnahmen->isChecked());
}

// The layout is returned without a parent, and the caller has to add it to the window's own
// layout, which then owns it. Spare width is shared 3 to 2 between the fields and the pick lists;
// spare height on the left goes to the description.
QHBoxLayout* EventForm::columnsLayout(QWidget* top) const {
    auto* left = new QVBoxLayout;
    if (top) {
        left->addWidget(top);
    }
    left->addWidget(stammGroup);
    left->addWidget(descriptionGroup, 1);
    auto* enlargeRow = new QHBoxLayout;
    enlargeRow->addWidget(enlarge);
    enlargeRow->addWidget(back);
    enlargeRow->addStretch(1);
    left->addLayout(enlargeRow);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addWidget(picks, 2);
    return columns;
}

// Looks for the first field with characters outside code page 1252 and passes only that one on, so
// the user deals with one field at a time. If the place holds "Łódź" while category and event are
// fine, the place is reported and the description is not looked at yet.
bool EventForm::checkStorable() {
    const QList<ui::LabelledField> fields = {{rubrikLabel_->text(), rubrik},
                                             {ereignisLabel_->text(), ereignis},
                                             {woLabel_->text(), wo},
                                             {descriptionGroup->title(), beschreibung}};
    for (const ui::LabelledField& f : fields) {
        if (!text::charsOutsideCp1252(ui::fieldText(f.field)).isEmpty()) {
            // While the description is enlarged the other fields are hidden, so the normal view is
            // restored before one of them is reported. The description is visible in both views.
            if (f.field != beschreibung && enlarged()) {
                setEnlarged(false);
            }
            return ui::checkStorable(platform_, {f}, window_);
        }
    }
    return true;
}

void EventForm::focusProblem(events::InputProblem problem) {
    if (problem != events::InputProblem::None && enlarged()) {
        setEnlarged(false); // the fields of the problem are in the hidden group
    }
    if (problem == events::InputProblem::RequiredFieldsMissing) {
        // Both the event and the day can be missing: an empty event field comes first, and if it
        // is filled the day gets the focus.
        if (ereignis->text().isEmpty()) {
            ereignis->setFocus(Qt::OtherFocusReason);
        } else {
            wann->lineEdit()->setFocus(Qt::OtherFocusReason);
        }
    } else if (problem == events::InputProblem::WannNoDay) {
        wann->lineEdit()->setFocus(Qt::OtherFocusReason);
    } else if (problem == events::InputProblem::TerminNoDay) {
        termin->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace chronik::ereignis
