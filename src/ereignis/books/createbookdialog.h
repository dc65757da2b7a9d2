#pragma once
// "Neues Ereignisbuch anlegen.": the name of a new book. Not modal; created once. "Anlegen >>" hands
// the typed name to the book windows, which run the steps of creating it.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace chronik::ereignis {

class ProgramHost;

class CreateBookDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreateBookDialog(ProgramHost& host, QWidget* parent = nullptr);

    // Opening: empties the edit, places the dialog, shows it without making it modal, focus in the edit.
    void openForNewBook();

    QLineEdit* nameEdit() const { return edit_; }
    QPushButton* createButton() const { return create_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }

signals:
    void createRequested(const QString& name);
    // "Abbrechen" or the close box: the main window rebuilds its display.
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    // "Abbrechen", Escape and the close box.
    void reject() override;

private:
    ProgramHost& host_;
    QLineEdit* edit_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;

    friend class BookWindows;
    // Closes after a successful "Anlegen >>", without the cancelled() signal.
    void closeQuietly() { hide(); }
};

} // namespace chronik::ereignis
