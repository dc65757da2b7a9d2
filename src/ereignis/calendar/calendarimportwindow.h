#pragma once
// The preview of a calendar import: what the file offers as appointments, each with its tick, the
// for-whom of entries that name nobody, and what was left out; "Importieren" writes the ticked ones.
#include "calendar/calendarimport.h"

#include <QAbstractTableModel>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace chronik::ereignis {

class ProgramState;

// The entries of a plan as rows: Datum, Zeit, Termin, Hinweis, Für wen, Übernehmen, Bemerkung.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kTickColumn = 5;

    explicit ImportPreviewModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setPlan(calendar::ImportPlan* plan);
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void ticksChanged();

private:
    calendar::ImportPlan* plan_ = nullptr;
};

class CalendarImportWindow : public QDialog {
    Q_OBJECT
public:
    explicit CalendarImportWindow(ProgramState& state, QWidget* parent = nullptr);

    // Shows the plan of the file name; true when the user pressed "Importieren" (plan then holds the
    // ticks and the for-whom as the user left them).
    bool review(calendar::ImportPlan& plan, const QString& fileName);

    QTableView* table() const { return table_; }
    ImportPreviewModel* model() const { return model_; }
    QLineEdit* fuerWenEdit() const { return fuerWen_; }
    QLabel* summaryLabel() const { return summary_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }

private:
    void updateSummary();

    ProgramState& state_;
    calendar::ImportPlan* plan_ = nullptr;
    QLabel* file_;
    QLineEdit* fuerWen_;
    QTableView* table_;
    ImportPreviewModel* model_;
    QLabel* summary_;
    QPushButton* import_;
    QPushButton* cancel_;
    QPushButton* help_;
};

} // namespace chronik::ereignis
