#pragma once
// "Belege konvertieren": the BMP pictures of "Belege/" on the left, its JPEG pictures on the right;
// "Konvertieren" turns the chosen BMP into a JPEG and deletes the BMP once the JPEG is on disk.
// A page "Hilfe" explains it. Modal.
#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace chronik::ereignis {

class ProgramHost;
class ProgramState;

class ConversionDialog : public QDialog {
    Q_OBJECT
public:
    ConversionDialog(ProgramHost& host, QWidget* parent);

    // Opens from the main window: first page, both lists filled, "Konvertieren" disabled.
    void openFromMainWindow();
    // Converts the chosen file (only on the first page); "Konvertieren" is disabled afterwards.
    void convert();

    QTabWidget* pages() const { return pages_; }
    QListWidget* bitmapList() const { return bitmaps_; }
    QListWidget* jpegList() const { return jpegs_; }
    QPlainTextEdit* helpText() const { return help_; }
    QPushButton* convertButton() const { return convert_; }
    QPushButton* cancelButton() const { return cancel_; }
    QWidget* buttonPanel() const { return buttonPanel_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshLists();
    void finish();

    ProgramHost& host_;
    ProgramState& state_;
    QTabWidget* pages_;
    QListWidget* bitmaps_;
    QListWidget* jpegs_;
    QPlainTextEdit* help_;
    QWidget* buttonPanel_;
    QPushButton* convert_;
    QPushButton* cancel_;
    QString chosen_;
    bool finished_ = true;
};

} // namespace chronik::ereignis
