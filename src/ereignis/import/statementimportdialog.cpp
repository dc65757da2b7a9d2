/*
 * Reads a bank statement, lets the user correct and tick its transactions in a table, and writes
 * the ticked ones to the active book. browse and reread both lead to readFile, which picks a
 * reader by the format combo's index, has prepareImport make rows of the result and hands them to
 * StatementRowsModel. The model holds edits and ticks, and its ticksChanged signal drives
 * updateTotals. doImport passes the rows to importRows and accepts the dialog on success. Since a
 * read can run nested event loops, reading_ blocks a second read and closing meanwhile.
 */
#include "ereignis/import/statementimportdialog.h"

#include "core/text/datetext.h"
#include "core/text/numbers.h"
#include "ereignis/import/readprogressdialog.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/busycursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {

const QString kTitle = QStringLiteral("Kontoauszug importieren");

// The category cell's editor: the book's categories to pick, any text to type.
class CategoryDelegate : public QStyledItemDelegate {
public:
    // Holds a pointer, not a copy: readFile replaces the dialog's category list after each read,
    // and the next editor opened offers the new one. The list has to outlive the delegate.
    CategoryDelegate(const QStringList* categories, QObject* parent)
        : QStyledItemDelegate(parent), categories_(categories) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        // Must come before lineEdit() is used, since a combo that is not editable has none. The
        // limit of 20 characters is the one setData cuts to.
        box->setEditable(true);
        box->addItems(*categories_);
        box->lineEdit()->setMaxLength(20);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // In an editable combo this fills the line edit even when the book has no such category,
        // so a category outside the list survives opening the editor.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList* categories_;
};

// Folds the record's two amounts into one signed number for the table: Einnahmen 50 gives 50,
// Einnahmen 0 with Ausgaben 12.5 gives -12.5. Einnahmen wins if both are set.
double amountOf(const storage::EventRecord& r) {
    return r.Einnahmen != 0 ? r.Einnahmen : -r.Ausgaben;
}

} // namespace

StatementRowsModel::StatementRowsModel(const QLocale& locale, QObject* parent)
    : QAbstractTableModel(parent), locale_(locale) {}

// Replaces the whole table at once. ticksChanged follows only after the reset has ended, because
// updateTotals answers it by reading the new rows.
void StatementRowsModel::setRows(QList<import::ImportRow> rows, bool partly) {
    beginResetModel();
    rows_ = std::move(rows);
    partly_ = partly;
    endResetModel();
    emit ticksChanged();
}

int StatementRowsModel::rowCount(const QModelIndex& parent) const {
    // The rows have no children, so a valid parent has to report 0; otherwise a view could take
    // each cell for a branch.
    return parent.isValid() ? 0 : int(rows_.size());
}

int StatementRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

// Display, edit and tooltip share one text, so an editor starts with what the cell shows and the
// tooltip gives in full what a narrow column cuts off. The tick column has no text and ends in the
// default case.
QVariant StatementRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) {
        return {};
    }
    const import::ImportRow& row = rows_[index.row()];
    // Tick state and alignment are answered before the role filter further down, which would turn
    // them away.
    if (role == Qt::CheckStateRole && index.column() == Tick) {
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::TextAlignmentRole && index.column() == Amount) {
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
    case Date:
        return row.record.Wann;
    case Name:
        return row.record.Ereignis;
    case Category:
        return row.record.Rubrik;
    case Place:
        return row.record.Wo;
    case Amount:
        return text::formatMoney(amountOf(row.record), locale_);
    // Built anew on each call from the status, the date and refusalsOf, so it follows the user's
    // edits of the record. The parts add up: a row already in the book with an unreadable date
    // starts with „schon im Buch kein Datum“.
    case Note: {
        QStringList notes;
        if (row.status == import::RowStatus::InBook) {
            notes << QStringLiteral("schon im Buch");
        } else if (row.status == import::RowStatus::OtherCurrency) {
            notes << QStringLiteral("andere Währung (%1)").arg(row.transaction.currency);
        }
        if (!text::readDate(row.record.Wann)) {
            notes << QStringLiteral("kein Datum");
        }
        notes << import::refusalsOf(row.record);
        return notes.join(QStringLiteral(" "));
    }
    default:
        return {};
    }
}

// Takes ticks and edits of name, category and place. Everything else is turned down, so date and
// amount stay as they were prepared. An edit does not work out the row's status again.
bool StatementRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rows_.size()) {
        return false;
    }
    import::ImportRow& row = rows_[index.row()];
    if (role == Qt::CheckStateRole && index.column() == Tick) {
        row.ticked = value.toInt() == Qt::Checked;
    } else if (role == Qt::EditRole && index.column() == Name) {
        // Trimmed first, then cut, so blanks in front do not use up the length: two blanks and 30
        // letters keep all 30 letters.
        row.record.Ereignis = text::cutText(value.toString().trimmed(), 30);
    } else if (role == Qt::EditRole && index.column() == Category) {
        row.record.Rubrik = text::cutText(value.toString().trimmed(), 20);
    } else if (role == Qt::EditRole && index.column() == Place) {
        row.record.Wo = text::cutText(value.toString().trimmed(), 30);
    } else {
        return false;
    }
    // Reports the whole row, not just the edited cell, because the note is derived from the record
    // as well.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumns - 1));
    emit ticksChanged();
    return true;
}

QVariant StatementRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The section is the index, so the titles have to stand in the order of the columns, and a new
    // column needs its title at the same place.
    static const char* titles[] = {"", "Datum", "Ereignis", "Rubrik", "Wo", "Betrag", "Hinweis"};
    return QString::fromUtf8(titles[section]);
}

// Has to agree with setData: a column made editable here but not handled there would open an
// editor whose text is then thrown away.
Qt::ItemFlags StatementRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == Tick) {
        f |= Qt::ItemIsUserCheckable;
    } else if (index.column() == Name || index.column() == Category || index.column() == Place) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

StatementImportDialog::StatementImportDialog(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state), formats_(import::statementFormats()) {
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("StatementImportDialog"));
    auto* top = new QVBoxLayout(this);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("&Datei:")), 0, 0);
    file_ = new QLineEdit;
    file_->setObjectName(QStringLiteral("file"));
    static_cast<QLabel*>(form->itemAtPosition(0, 0)->widget())->setBuddy(file_);
    form->addWidget(file_, 0, 1, 1, 3);
    auto* browse = new QPushButton(QStringLiteral("Durchs&uchen …"));
    form->addWidget(browse, 0, 4);

    auto* formatLabel = new QLabel(QStringLiteral("&Format:"));
    form->addWidget(formatLabel, 1, 0);
    format_ = new QComboBox;
    format_->setObjectName(QStringLiteral("format"));
    formatLabel->setBuddy(format_);
    // The combo's order is relied on by formatChanged, loadMappings and readFile: item 0 is the
    // detection, item i is formats_[i - 1], then comes the manual mapping, then the saved ones.
    // With five formats firstMappingIndex_ is 6 and the first saved mapping is item 7.
    format_->addItem(QStringLiteral("Automatisch erkennen (CAMT, MT940, OFX)"));
    for (const import::Format& f : formats_) {
        format_->addItem(f.kind == import::Format::AqBanking && f.profile.importer == QStringLiteral("csv")
                             ? QStringLiteral("CSV: ") + f.title
                             : f.title);
    }
    firstMappingIndex_ = format_->count();
    format_->addItem(QStringLiteral("Spalten selbst zuordnen"));
    form->addWidget(format_, 1, 1, 1, 3);
    auto* read = new QPushButton(QStringLiteral("&Einlesen"));
    form->addWidget(read, 1, 4);

    auto* placeLabel = new QLabel(QStringLiteral("&Wo:"));
    form->addWidget(placeLabel, 2, 0);
    place_ = new QComboBox;
    place_->setObjectName(QStringLiteral("place"));
    placeLabel->setBuddy(place_);
    // readFile casts the chosen index straight to PlaceChoice, so these items have to keep the
    // order of that enum.
    place_->addItems({QStringLiteral("leer"), QStringLiteral("IBAN des eigenen Kontos"),
                      QStringLiteral("IBAN der Gegenseite")});
    form->addWidget(place_, 2, 1);
    auto* toleranceLabel = new QLabel(QStringLiteral("&Toleranz für Doppelte (Tage):"));
    form->addWidget(toleranceLabel, 2, 2);
    tolerance_ = new QSpinBox;
    tolerance_->setObjectName(QStringLiteral("tolerance"));
    toleranceLabel->setBuddy(tolerance_);
    // The range also bounds the value loaded from the settings: a stored 12 comes out as 7.
    tolerance_->setRange(0, 7);
    form->addWidget(tolerance_, 2, 3);
    form->setColumnStretch(1, 1);
    top->addLayout(form);

    mappingBox_ = new QGroupBox(QStringLiteral("Spalten selbst zuordnen"));
    auto* mapping = new QGridLayout(mappingBox_);
    auto spin = [](int min, int max) {
        auto* s = new QSpinBox;
        s->setRange(min, max);
        return s;
    };
    mappingName_ = new QLineEdit;
    separator_ = new QLineEdit(QStringLiteral(";"));
    separator_->setMaxLength(1);
    codePage_ = new QComboBox;
    codePage_->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
    skipLines_ = spin(0, 99);
    skipLines_->setValue(1);
    dateFormat_ = new QLineEdit(QStringLiteral("dd.MM.yyyy"));
    decimal_ = new QComboBox;
    decimal_->addItems({QStringLiteral("Komma (1.234,56)"), QStringLiteral("Punkt (1,234.56)")});
    dateColumn_ = spin(1, 99);
    amountColumn_ = spin(0, 99);
    debitColumn_ = spin(0, 99);
    creditColumn_ = spin(0, 99);
    nameColumn_ = spin(0, 99);
    purposeColumn_ = spin(0, 99);
    dateColumn_->setValue(1);
    amountColumn_->setValue(2);
    nameColumn_->setValue(3);
    purposeColumn_->setValue(4);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Name:", mappingName_},        {"Trennzeichen:", separator_},
        {"Zeichensatz:", codePage_},    {"Kopfzeilen:", skipLines_},
        {"Datumsformat:", dateFormat_}, {"Dezimalzeichen:", decimal_},
        {"Spalte Datum:", dateColumn_}, {"Spalte Betrag:", amountColumn_},
        {"Spalte Soll:", debitColumn_}, {"Spalte Haben:", creditColumn_},
        {"Spalte Name:", nameColumn_},  {"Spalte Zweck:", purposeColumn_},
    };
    // Three pairs of label and field to a row: field 7, the amount column, lands in row 2 with its
    // label in column 2 and its spin box in column 3. The twelve fields fill rows 0 to 3, which
    // leaves row 4 to the button.
    for (int i = 0; i < 12; ++i) {
        mapping->addWidget(new QLabel(QString::fromUtf8(fields[i].first)), i / 3, (i % 3) * 2);
        mapping->addWidget(fields[i].second, i / 3, (i % 3) * 2 + 1);
    }
    auto* saveMapping = new QPushButton(QStringLiteral("Zuordnung &speichern"));
    mapping->addWidget(saveMapping, 4, 4, 1, 2);
    mappingBox_->setVisible(false);
    top->addWidget(mappingBox_);

    status_ = new QLabel;
    progress_ = new ReadProgressDialog(state_, this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    top->addWidget(status_);

    model_ = new StatementRowsModel(state_.platform().locale(), this);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("transactions"));
    // Gives the table a new selection model, so the connection to selectionModel() further down
    // has to come after this.
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not take ownership of its delegates; the dialog as parent keeps this one alive
    // and deletes it.
    table_->setItemDelegateForColumn(StatementRowsModel::Category, new CategoryDelegate(&categories_, this));
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setVisible(false);
    table_->setColumnWidth(StatementRowsModel::Tick, 28);
    table_->setColumnWidth(StatementRowsModel::Date, 90);
    table_->setColumnWidth(StatementRowsModel::Name, 220);
    table_->setColumnWidth(StatementRowsModel::Category, 150);
    table_->setColumnWidth(StatementRowsModel::Place, 200);
    table_->setColumnWidth(StatementRowsModel::Amount, 110);
    top->addWidget(table_, 1);

    totals_ = new QLabel;
    totals_->setObjectName(QStringLiteral("totals"));
    top->addWidget(totals_);

    auto* buttons = new QHBoxLayout;
    rule_ = new QPushButton(QStringLiteral("Als &Regel merken"));
    import_ = new QPushButton(QStringLiteral("&Importieren"));
    auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"));
    auto* helpButton = new QPushButton(QStringLiteral("&Hilfe"));
    buttons->addWidget(rule_);
    buttons->addStretch(1);
    buttons->addWidget(import_);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);
    top->addLayout(buttons);
    import_->setEnabled(false);
    rule_->setEnabled(false);

    // Settings are loaded before the signals are connected. Otherwise the stored tolerance would
    // be written straight back.
    QSettings settings(settingsPath(), QSettings::IniFormat);
    tolerance_->setValue(settings.value(QStringLiteral("Kontoimport/Toleranz"), 2).toInt());
    loadMappings();

    connect(browse, &QPushButton::clicked, this, &StatementImportDialog::browse);
    connect(read, &QPushButton::clicked, this, &StatementImportDialog::reread);
    connect(format_, &QComboBox::currentIndexChanged, this, &StatementImportDialog::formatChanged);
    connect(saveMapping, &QPushButton::clicked, this, &StatementImportDialog::saveMapping);
    connect(rule_, &QPushButton::clicked, this, &StatementImportDialog::rememberRule);
    connect(import_, &QPushButton::clicked, this, &StatementImportDialog::doImport);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connectWindowHelp(state_.platform(), *this, helpButton, kHelpTopic);
    connect(model_, &StatementRowsModel::ticksChanged, this, &StatementImportDialog::updateTotals);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rule_->setEnabled(current.isValid()); });
    // Stored at each change, but the rows on show were prepared with the old value; the new one
    // counts from the next read.
    connect(tolerance_, &QSpinBox::valueChanged, this, [this](int days) {
        QSettings s(settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Kontoimport/Toleranz"), days);
    });
    // The program's dialog colours, as the other windows have them.
    ui::applyDialogFrame(*this, state_.appearance);
    ui::applyInnerPanel(*mappingBox_, state_.appearance);
    // As large as the screen's work area allows, up to 960 × 640.
    const QRect work = state_.platform().workArea();
    // The margins leave room at the screen's edges: a work area of 800 × 600 gives a window of 780
    // × 560.
    resize(std::min(960, work.width() - 20), std::min(640, work.height() - 40));
    // Nothing has been read and ticksChanged has not been sent yet, so the first totals line is
    // written by a direct call.
    updateTotals();
}

// One settings file for the whole data folder. The tolerance in it counts for all books there,
// while the mappings are grouped by the active book.
QString StatementImportDialog::settingsPath() const {
    return state_.dataFolder().file(QStringLiteral("Norvik-Chronik.ini"));
}

void StatementImportDialog::loadMappings() {
    // Takes away the saved mappings only; the item at firstMappingIndex_ is the manual entry and
    // has to stay.
    while (format_->count() > firstMappingIndex_ + 1) {
        format_->removeItem(format_->count() - 1);
    }
    mappings_.clear();
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Kontoimport-Zuordnungen/") + state_.activeBook());
    for (const QString& name : settings.childKeys()) {
        // An entry that cannot be parsed is left out of the list and the combo alike. That keeps
        // item firstMappingIndex_ + 1 + k paired with mappings_[k], which formatChanged counts on.
        if (const std::optional<import::CsvMapping> m =
                import::CsvMapping::fromText(name, settings.value(name).toString())) {
            mappings_.append(*m);
            format_->addItem(QStringLiteral("Zuordnung: ") + name);
        }
    }
}

import::CsvMapping StatementImportDialog::mappingOfFields() const {import::CsvMapping m;
m.name = mappingName_->text().trimmed();
// An emptied field falls back to the semicolon, as an empty string has no first character to take.
m.separator = separator_->text().isEmpty() ? QChar(u';') : separator_->text()[0];
// The two combos are read by position, here item 1 and for the decimal sign item 0; formatChanged
// sets the same positions the other way round.
m.windows1252 = codePage_->currentIndex() == 1;
m.skipLines = skipLines_->value();
m.dateFormat = dateFormat_->text().trimmed();
m.decimalComma = decimal_->currentIndex() == 0;
m.dateColumn = dateColumn_->value();
m.amountColumn = amountColumn_->value();
m.debitColumn = debitColumn_->value();
m.creditColumn = creditColumn_->value();
m.nameColumn = nameColumn_->value();
m.purposeColumn = purposeColumn_->value();
return m;
} // namespace chronik::ereignis

// Shows the mapping fields for the manual entry and for saved mappings alike. A saved one is
// copied into the fields, and readFile looks only at these, so changes made there count even
// without saving. The file is not read again here.
void StatementImportDialog::formatChanged() {
    const int i = format_->currentIndex();
    mappingBox_->setVisible(i >= firstMappingIndex_);
    // The manual entry leaves the fields as they are. The size test covers the time in which
    // loadMappings rebuilds the combo and the list one after the other.
    if (i > firstMappingIndex_ && i - firstMappingIndex_ - 1 < mappings_.size()) {
        const import::CsvMapping& m = mappings_[i - firstMappingIndex_ - 1];
        mappingName_->setText(m.name);
        separator_->setText(QString(m.separator));
        codePage_->setCurrentIndex(m.windows1252 ? 1 : 0);
        skipLines_->setValue(m.skipLines);
        dateFormat_->setText(m.dateFormat);
        decimal_->setCurrentIndex(m.decimalComma ? 0 : 1);
        dateColumn_->setValue(m.dateColumn);
        amountColumn_->setValue(m.amountColumn);
        debitColumn_->setValue(m.debitColumn);
        creditColumn_->setValue(m.creditColumn);
        nameColumn_->setValue(m.nameColumn);
        purposeColumn_->setValue(m.purposeColumn);
    }
}

void StatementImportDialog::saveMapping() {
    // Taken before loadMappings, because removing the selected item from the combo can run
    // formatChanged, which overwrites the fields.
    const import::CsvMapping m = mappingOfFields();
    // The name becomes a settings key. QSettings takes a slash as the start of a subgroup, and
    // childKeys would then not list the mapping under its name.
    if (m.name.isEmpty() || m.name.contains(u'/') || m.name.contains(u'\\')) {
        state_.platform().message(
            ui::MessageType::Warning, kTitle,
            QStringLiteral("Bitte geben Sie der Zuordnung einen Namen (ohne / und \\)."), ui::Buttons::Ok,
            this);
        return;
    }
    {
        // Lives only in this block, so the mapping is flushed to the file before loadMappings
        // opens it again. An older mapping of the same name is overwritten.
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Kontoimport-Zuordnungen/") + state_.activeBook());
        settings.setValue(m.name, m.toText());
    }
    loadMappings();
    for (qsizetype i = 0; i < mappings_.size(); ++i) {
        if (mappings_[i].name == m.name) {
            format_->setCurrentIndex(firstMappingIndex_ + 1 + int(i));
        }
    }
}

void StatementImportDialog::browse() {
    ui::FileDialogRequest request;
    request.title = kTitle;
    request.folder =
        file_->text().isEmpty() ? state_.platform().homeFolder() : QFileInfo(file_->text()).path();
    request.kind = ui::FileKind::Statement;
    request.filter =
        QStringLiteral("Kontoauszüge (*.xml *.sta *.mt940 *.940 *.txt *.ofx *.qfx *.csv);;Alle Dateien (*)");
    // A chosen file is read at once with the format selected at that moment; a cancelled choice
    // leaves field and table as they were.
    if (const std::optional<QString> chosen = state_.platform().openFileName(request, this)) {
        file_->setText(*chosen);
        readFile(*chosen);
    }
}

void StatementImportDialog::reread() {
    readFile(file_->text().trimmed());
}

// Escape, "Abbrechen" and closing the window all arrive here. During a read the call is dropped,
// because readFile is still on the stack and goes on to use the dialog's members.
void StatementImportDialog::reject() {
    if (!reading_) {
        QDialog::reject();
    }
}

// Each read that starts replaces the table, even when it fails, so rows of an earlier file do not
// stay behind under the new name.
void StatementImportDialog::readFile(const QString& file) {
    if (reading_) {
        return;
    }
    file_->setText(file);
    import::Statement statement;
    const int i = format_->currentIndex();
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        statement.error = QStringLiteral("Die Datei gibt es nicht.");
    } else {
        // AqBanking's reads start a process each and may try several profiles; the window goes on
        // answering while one runs, and a long one shows its progress window.
        const ui::BusyCursor busy;
        import::AqHelper helper = helper_;
        // Set on a copy of helper_, so this file name is bound to this read alone. Each wait for a
        // process goes through the progress window and its answer back to the reader.
        helper.wait = [this, file](QProcess& process, int msecs) {
            return progress_->wait(process, msecs, file);
        };
        // The waits run event loops, and events handled there could call readFile or reject again.
        reading_ = true;
        if (i == 0) {
            statement = import::readDetected(file, helper);
        } else if (i < firstMappingIndex_) {
            statement = import::readStatement(file, formats_[i - 1], helper);
        } else {
            // This reader gets no helper, so no progress window comes up for it.
            statement = import::readMappedCsvFile(file, mappingOfFields());
        }
        reading_ = false;
    }
    const import::PlaceChoice place = static_cast<import::PlaceChoice>(place_->currentIndex());
    // Also done after a failed read: transactions read before the failure can still become rows,
    // and the categories and the book's own state are needed either way.
    const import::Preparation prep =
        import::prepareImport(state_.dataFolder(), state_.activeBook(), statement, place, tolerance_->value(),
                              state_.owner.Waehrung, state_.platform().locale());
    QStringList notes;
    // A failure comes before an empty file, and that before the remark on how it was read. In the
    // third branch the index tests have to stand before formats_[i - 1]: i = 0 would ask for entry
    // -1, the manual mapping for one past the last.
    if (!statement.ok()) {
        notes << import::failureText(file, statement);
        if (!statement.transactions.isEmpty()) {
            notes << import::partlyReadText();
        } else if (i == 0 && file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
            // The columns of a bank's CSV file cannot be guessed: point to where they are chosen.
            notes << QStringLiteral("Eine CSV-Datei erkennt „Automatisch erkennen“ nicht: wählen Sie unter "
                                    "„Format“ das Profil Ihrer Bank oder „Spalten selbst zuordnen“.");
        }
    } else if (statement.transactions.isEmpty()) {
        notes << QStringLiteral("Die Datei „%1“ enthält keine Buchung.").arg(QDir::toNativeSeparators(file));
    } else if (!statement.readBy.isEmpty() && i != 0 && i < firstMappingIndex_ &&
               statement.readBy != formats_[i - 1].profile.profile &&
               formats_[i - 1].kind == import::Format::AqBanking) {
        notes << QStringLiteral("Das gewählte Profil las nichts; gelesen mit „%1“.").arg(statement.readBy);
    } else if (i == 0) {
        notes << QStringLiteral("Gelesen als %1.").arg(statement.readBy);
    }
    if (!prep.bookRead) {
        notes << prep.bookRead.reason();
    }
    if (!prep.currencyNote.isEmpty()) {
        notes << prep.currencyNote;
    }
    status_->setText(notes.join(u'\n'));
    categories_ = prep.categories;
    // Sends ticksChanged, so the totals and the import button follow without a call of their own.
    model_->setRows(prep.rows, !statement.ok());
}

// Adds up the ticked rows only and keeps both sides apart: incomes of 100 and 50 with an expense
// of 30 show as 150 and 30, not as 120.
void StatementImportDialog::updateTotals() {
    int ticked = 0;
    double income = 0, expense = 0;
    for (const import::ImportRow& row : model_->rows()) {
        if (row.ticked) {
            ++ticked;
            income += row.record.Einnahmen;
            expense += row.record.Ausgaben;
        }
    }
    const QLocale locale = state_.platform().locale();
    totals_->setText(QStringLiteral("Angehakt: %1 Buchungen   Einnahmen: %2   Ausgaben: %3")
                         .arg(ticked)
                         .arg(text::formatMoney(income, locale), text::formatMoney(expense, locale)));
    import_->setEnabled(ticked > 0);
}

void StatementImportDialog::rememberRule() {
    const QModelIndex current = table_->currentIndex();
    // A model reset drops the current row without sending currentRowChanged, so the button may be
    // enabled with no row chosen.
    if (!current.isValid()) {
        return;
    }
    const import::ImportRow& row = model_->rows()[current.row()];
    // The name comes from the transaction, not from the name edited in the table, while the
    // category is the edited one. The rule thus ties the statement's own wording to the user's
    // choice.
    const QString text = import::nameOf(row.transaction);
    if (text.isEmpty() || row.record.Rubrik.trimmed().isEmpty()) {
        state_.platform().message(ui::MessageType::Information, kTitle,
                                  QStringLiteral("Die Zeile braucht einen Namen und eine Rubrik."),
                                  ui::Buttons::Ok, this);
        return;
    }
    // Only adds the rule; rows already in the table are not changed by it.
    const storage::IoResult io =
        import::appendRule(state_.dataFolder(), state_.activeBook(), text, row.record.Rubrik);
    if (!io) {
        state_.platform().message(ui::MessageType::Error, kTitle, io.reason(), ui::Buttons::Ok, this);
        return;
    }
    state_.platform().message(
        ui::MessageType::Information, kTitle,
        QStringLiteral("Gemerkt: „%1“ kommt in die Rubrik „%2“.").arg(text, row.record.Rubrik),
        ui::Buttons::Ok, this);
}

void StatementImportDialog::doImport() {
    int duplicates = 0;
    for (const import::ImportRow& row : model_->rows()) {
        // Counts 1 for a row found in the book and left unticked. One that was ticked all the same
        // goes to importRows with the others.
        duplicates += row.status == import::RowStatus::InBook && !row.ticked;
    }
    QStringList refusals;
    for (const import::ImportRow& row : model_->rows()) {
        // What is wrong with an unticked row is not reported, since it is not meant for the book.
        if (row.ticked) {
            refusals << import::refusalsOf(row.record);
        }
    }
    int imported = 0, refused = 0;
    const storage::IoResult io = import::importRows(state_.dataFolder(), state_.activeBook(), model_->rows(),
                                                    &state_.bookDates(), &imported, &refused);
    // On failure the window stays open with rows and ticks as they were, so the user can try
    // again.
    if (!io) {
        state_.platform().message(ui::MessageType::Error, kTitle, io.reason(), ui::Buttons::Ok, this);
        return;
    }
    QString text = import::importedText(imported, duplicates, refused);
    if (!refusals.isEmpty()) {
        text += u'\n' + refusals.join(u'\n');
    }
    if (!io.notice().isEmpty()) {
        text += u'\n' + io.notice();
    }
    state_.platform().message(ui::MessageType::Information, kTitle, text, ui::Buttons::Ok, this);
    // StatementImportCommand rereads the book when the dialog was accepted, so this comes only
    // after importRows has succeeded.
    accept();
}

} // namespace chronik::ereignis
