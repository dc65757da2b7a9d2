/*
 * Shows an import plan as a table and lets the user change it before it is carried out. The window
 * and its model both point at the caller's plan, without a copy, and only while review() runs. A
 * tick goes through setData() into the plan and, by ticksChanged, on to the summary; a new default
 * name is put into the plan first, then the table and the summary are renewed. Entries that cannot
 * be taken stay visible with their reason but cannot be ticked.
 */
#include "ereignis/calendar/calendarimportwindow.h"

#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace chronik::ereignis {

namespace {

constexpr int kHelpTopic = 2010;

// A refused entry shows its reason alone. Otherwise the parts are joined: a yearly entry with
// Vorlauf 3 that has ended gives "jedes Jahr, 3 Tage Vorlauf, schon vorbei", and an entry with
// none of these gives an empty text.
QString remarkOf(const calendar::ImportEntry& e) {
    if (!e.canBeTaken()) {
        return e.refusal;
    }
    QStringList parts;
    if (e.rec.JedesJahr == 1) {
        parts.append(QStringLiteral("jedes Jahr"));
    }
    if (e.rec.Vorlauf > 0) {
        parts.append(e.rec.Vorlauf == 1 ? QStringLiteral("1 Tag Vorlauf")
                                        : QStringLiteral("%1 Tage Vorlauf").arg(e.rec.Vorlauf));
    }
    if (e.ended) {
        parts.append(QStringLiteral("schon vorbei"));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// The model only borrows the plan, and nullptr empties the table. The reset calls must enclose the
// change, because the row count changes with the pointer.
void ImportPreviewModel::setPlan(calendar::ImportPlan* plan) {
    beginResetModel();
    plan_ = plan;
    endResetModel();
}

void ImportPreviewModel::refresh() {
    // With no rows the last index would be built from row -1, so an empty table sends nothing. A
    // data change instead of a reset keeps the selection in the view.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
    // Table cells have no children, so a valid parent gives 0 rows, as does a model without a
    // plan.
    return parent.isValid() || !plan_ ? 0 : static_cast<int>(plan_->entries.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 7;
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
    if (!plan_ || !index.isValid()) {
        return {};
    }
    const calendar::ImportEntry& e = plan_->entries[static_cast<size_t>(index.row())];
    if (role == Qt::CheckStateRole && index.column() == kTickColumn) {
        // Both conditions count, so an entry that cannot be taken is drawn unticked even if its
        // ticked flag is set.
        return e.ticked && e.canBeTaken() ? Qt::Checked : Qt::Unchecked;
    }
    // The reason is the tooltip of each cell in a refused row, not just of the remark, which the
    // column width may cut.
    if (role == Qt::ToolTipRole && !e.canBeTaken()) {
        return e.refusal;
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case 0:
        return e.rec.Datum;
    case 1:
        // A time field holding only the colon, such as " : ", counts as no time and is shown
        // empty.
        return e.rec.Zeit.trimmed() == QStringLiteral(":") ? QString() : e.rec.Zeit;
    case 2:
        return e.rec.Termin;
    case 3:
        return e.rec.Hinweis;
    case 4:
        return e.rec.FuerWen;
    case 6:
        return remarkOf(e);
    // The tick column ends up here: it has a check state but no text.
    default:
        return {};
    }
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static const char* const titles[] = {"Datum",   "Zeit",       "Termin",   "Hinweis",
                                         "Für wen", "Übernehmen", "Bemerkung"};
    return section >= 0 && section < 7 ? QString::fromUtf8(titles[section]) : QVariant();
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (plan_ && index.isValid() && index.column() == kTickColumn) {
        const calendar::ImportEntry& e = plan_->entries[static_cast<size_t>(index.row())];
        if (e.canBeTaken()) {
            f |= Qt::ItemIsUserCheckable;
        } else {
            // Only the tick cell is disabled; the other cells of a refused row can still be
            // selected and read.
            f &= ~Qt::ItemIsEnabled;
        }
    }
    return f;
}

bool ImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!plan_ || !index.isValid() || index.column() != kTickColumn || role != Qt::CheckStateRole) {
        return false;
    }
    calendar::ImportEntry& e = plan_->entries[static_cast<size_t>(index.row())];
    // Checked again here, since setData() can be called by code that has not looked at flags().
    if (!e.canBeTaken()) {
        return false;
    }
    e.ticked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index);
    // The window recounts on this signal, so it must follow the change of the entry.
    emit ticksChanged();
    return true;
}

CalendarImportWindow::CalendarImportWindow(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("Termine aus Kalenderdatei importieren"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    file_ = new QLabel(this);
    file_->setWordWrap(true);
    layout->addWidget(file_);

    auto* fuerWenRow = new QHBoxLayout;
    auto* fuerWenLabel = new QLabel(QStringLiteral("Für wen (bei Terminen, die niemanden nennen):"), this);
    fuerWen_ = new QLineEdit(this);
    fuerWen_->setMaxLength(calendar::kImportTextChars);
    fuerWenLabel->setBuddy(fuerWen_);
    fuerWenRow->addWidget(fuerWenLabel);
    fuerWenRow->addWidget(fuerWen_, 1);
    layout->addLayout(fuerWenRow);

    table_ = new QTableView(this);
    model_ = new ImportPreviewModel(this);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    layout->addWidget(table_, 1);

    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    auto* buttons = new QHBoxLayout;
    import_ = new QPushButton(QStringLiteral("Importieren"), this);
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    help_ = new QPushButton(QStringLiteral("Hilfe"), this);
    import_->setDefault(true);
    buttons->addStretch();
    for (QPushButton* b : {import_, cancel_, help_}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(import_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connectWindowHelp(state_.platform(), *this, help_, kHelpTopic);
    connect(model_, &ImportPreviewModel::ticksChanged, this, &CalendarImportWindow::updateSummary);
    connect(fuerWen_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Text set while no review is running has no plan to go into and is ignored.
        if (plan_) {
            calendar::setDefaultFuerWen(*plan_, text);
            // The new default can touch several entries at once, so the whole table is redrawn,
            // not a single row.
            model_->refresh();
            updateSummary();
        }
    });
}

void CalendarImportWindow::updateSummary() {
    if (!plan_) {
        return;
    }
    const int ticked = plan_->ticked();
    const int all = static_cast<int>(plan_->entries.size());
    QStringList lines{all == 1
                          ? QStringLiteral("%1 von 1 Termin wird übernommen.").arg(ticked)
                          : QStringLiteral("%1 von %2 Terminen werden übernommen.").arg(ticked).arg(all)};
    lines.append(calendar::planSummary(*plan_));
    // The refusals in full: the table's last column may cut them.
    int refused = 0;
    for (const calendar::ImportEntry& e : plan_->entries) {
        // The order of the conditions matters: the counter rises only for refused entries and goes
        // on rising past three. With 5 refused entries, three are listed in full and the line
        // below reports 2 more.
        if (!e.canBeTaken() && ++refused <= 3) {
            lines.append(QStringLiteral("%1 %2: %3").arg(e.rec.Datum, e.rec.Termin, e.refusal));
        }
    }
    if (refused > 3) {
        lines.append(QStringLiteral("… und %1 weitere Termine mit solchen Zeichen.").arg(refused - 3));
    }
    summary_->setText(lines.join(u'\n'));
    // Without a tick the button is disabled, so the dialog cannot be accepted with an empty
    // selection. Ticking one entry enables it again through ticksChanged.
    import_->setEnabled(ticked > 0);
}

bool CalendarImportWindow::review(calendar::ImportPlan& plan, const QString& fileName) {
    plan_ = &plan;
    file_->setText(QStringLiteral("Datei: %1").arg(QDir::toNativeSeparators(fileName)));
    {
        // The plan is already set here, so without the blocker clearing a name left from the last
        // review would run the textChanged handler on the new plan.
        const QSignalBlocker block(fuerWen_);
        fuerWen_->clear();
    }
    model_->setPlan(&plan);
    table_->resizeColumnsToContents();
    // Termin, Hinweis and Für wen can hold long texts, so they are capped: a column that wants 400
    // pixels gets 220, one of 150 keeps its width.
    for (int c = 2; c <= 4; ++c) {
        table_->setColumnWidth(c, std::min(table_->columnWidth(c), 220));
    }
    updateSummary();
    ui::applyDialogFrame(*this, state_.appearance);
    // As wide as the table wants, within the work area.
    const QRect area = state_.platform().workArea();
    int want = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width() + 60;
    for (int c = 0; c < model_->columnCount(); ++c) {
        want += table_->columnWidth(c);
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. On an area 1920 wide the width may run from 640 to 1880; on one 600 wide it is
    // fixed at 640.
    resize(std::clamp(want, 640, std::max(640, area.width() - 40)), std::clamp(560, 360, area.height() - 40));
    ui::placeCentred(*this, state_.platform());
    const bool accepted = exec() == QDialog::Accepted;
    // The plan belongs to the caller and may be gone after the return, so the model and the window
    // both let go of it; a later repaint then finds an empty table. Changes made before a cancel
    // stay in the plan, so the caller has to heed the result.
    model_->setPlan(nullptr);
    plan_ = nullptr;
    return accepted;
}

} // namespace chronik::ereignis
