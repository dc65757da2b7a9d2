#pragma once
// "Rubrik auswählen": the modal chooser of one category of the active book, for the list in
// category mode (view) or for the category print (print).
#include "ereignis/state/programhost.h"

#include <QWidget>
#include <functional>

class QLabel;
class QListView;
class QPushButton;
class QStringListModel;

namespace chronik::ereignis {

class ProgramHost;
class ProgramState;

enum class ChooserMode { View, Print };

class CategoryChooserDialog : public QWidget {
    Q_OBJECT
public:
    explicit CategoryChooserDialog(ProgramHost& host, QWidget* parent = nullptr);

    // Fills the list from the book; with no category says so and stays closed. Returns whether the
    // dialog opened.
    bool openFor(ChooserMode mode);

    // The hand-overs of "Weiter >>": the list in category mode, the category print.
    void setOpenCategory(std::function<void(const QString&)> open) { openCategory_ = std::move(open); }
    void setPrintCategory(std::function<void(const QString&)> print) { printCategory_ = std::move(print); }

    // A click on the entry of row (a row outside the list selects nothing).
    void clickEntry(int row);
    // "Weiter >>".
    void proceed();

    ChooserMode mode() const { return mode_; }
    QString chosen() const { return chosen_; }
    QStringList entries() const;
    QListView* list() const { return list_; }
    QLabel* firstLabel() const { return label1_; }
    QLabel* secondLabel() const { return label2_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyLook();
    void restoreMain();
    void handOver();

    ProgramHost& host_;
    ProgramState& state_;
    std::function<void(const QString&)> openCategory_;
    std::function<void(const QString&)> printCategory_;
    ChooserMode mode_ = ChooserMode::View;
    QString chosen_;
    int selected_ = -1;
    bool handingOver_ = false;
    QWidget* panel_;
    QLabel* label1_;
    QLabel* label2_;
    QListView* list_;
    QStringListModel* model_;
    QPushButton* continue_;
    QPushButton* quit_;
    QPushButton* help_;
};

} // namespace chronik::ereignis
