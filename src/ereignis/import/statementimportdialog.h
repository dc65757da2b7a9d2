#pragma once
// „Kontoauszug importieren …“: the statement file, its format or column mapping, the transactions
// as a table (tick, date, name, category, place, amount, note; name, category and place editable),
// the totals of what is ticked, and the import of the ticked rows in one rewrite of the book.
#include "import/csvmapping.h"
#include "import/formats.h"
#include "import/statementimport.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QLocale>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QGroupBox;
class QCheckBox;

namespace chronik::ereignis {

class ProgramState;
class ReadProgressDialog;

// The rows of the preview.
class StatementRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Tick, Date, Name, Category, Place, Amount, Note, kColumns };

    explicit StatementRowsModel(const QLocale& locale, QObject* parent = nullptr);
    void setRows(QList<import::ImportRow> rows, bool partly);
    const QList<import::ImportRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void ticksChanged();

private:
    QLocale locale_;
    QList<import::ImportRow> rows_;
    bool partly_ = false;
};

class StatementImportDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 2100;

    explicit StatementImportDialog(ProgramState& state, QWidget* parent = nullptr);

    // Reads file in the chosen format and fills the table (the window's "Einlesen").
    void readFile(const QString& file);

    QLineEdit* fileEdit() const { return file_; }
    QComboBox* formatBox() const { return format_; }
    QComboBox* placeBox() const { return place_; }
    QSpinBox* toleranceBox() const { return tolerance_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* totalsLabel() const { return totals_; }
    QTableView* table() const { return table_; }
    StatementRowsModel* model() const { return model_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* ruleButton() const { return rule_; }
    QGroupBox* mappingBox() const { return mappingBox_; }

    // The column mapping the mapping fields give.
    import::CsvMapping mappingOfFields() const;

    // The AqBanking process the reads start (tests give a stand-in).
    void setReadHelper(const import::AqHelper& helper) { helper_ = helper; }
    // The window that shows while a read through that process takes long.
    ReadProgressDialog* readProgress() const { return progress_; }

    // Not while a read runs: the read is stopped through its progress window.
    void reject() override;

private:
    void browse();
    void reread();
    void updateTotals();
    void rememberRule();
    void doImport();
    void formatChanged();
    void saveMapping();
    void loadMappings();
    QString settingsPath() const;

    ProgramState& state_;
    QList<import::Format> formats_;
    QLineEdit* file_;
    QComboBox* format_;
    QComboBox* place_;
    QSpinBox* tolerance_;
    QLabel* status_;
    QTableView* table_;
    StatementRowsModel* model_;
    QLabel* totals_;
    QPushButton* import_;
    QPushButton* rule_;
    QGroupBox* mappingBox_;
    QLineEdit* mappingName_;
    QLineEdit* separator_;
    QComboBox* codePage_;
    QSpinBox* skipLines_;
    QLineEdit* dateFormat_;
    QComboBox* decimal_;
    QSpinBox* dateColumn_;
    QSpinBox* amountColumn_;
    QSpinBox* debitColumn_;
    QSpinBox* creditColumn_;
    QSpinBox* nameColumn_;
    QSpinBox* purposeColumn_;
    QStringList categories_;
    QList<import::CsvMapping> mappings_;
    int firstMappingIndex_ = 0;
    import::AqHelper helper_ = import::AqHelper::besideProgram();
    ReadProgressDialog* progress_;
    bool reading_ = false;
};

} // namespace chronik::ereignis
