#pragma once
// "Bild anzeigen.": the document large in a scrolling picture area, the screen zoom (its arrows
// only), the print factor (Druckgroesse, written to Ereignis.opt at every change), "Drucken >>",
// "Anderen Drucker wählen" and "Beenden". A child window of the scan dialog, top left, the work
// area's size; it prints the document it was opened on, on the run's printer.
#include "core/documents/documents.h"

#include <QDialog>
#include <QImage>
#include <QSpinBox>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace chronik::ui {
class SpinEdit;
}

namespace chronik::ereignis {

class PrinterChoice;
class ProgramHost;
class ProgramState;

// The screen zoom: a spin edit whose arrows report the value they found before they step.
class ZoomSpin : public QSpinBox {
    Q_OBJECT
public:
    explicit ZoomSpin(QWidget* parent);
    void stepBy(int steps) override;

signals:
    void arrow(bool up, int valueBefore);
};

// The picture, drawn centred with its proportions kept in whatever size the zoom gives it.
class PictureView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

class DocumentViewer : public QDialog {
    Q_OBJECT
public:
    DocumentViewer(ProgramHost& host, PrinterChoice& printer, QWidget* parent);
    ~DocumentViewer() override;

    // Opens on a document: its name (the files printed are "Dokumente/" + name + ".bmp" and
    // ".jpg" as they are then) and the picture shown. The factor field takes the stored factor.
    void openOn(const QString& documentName, const QImage& picture);

    // The printer of the prints (the run's); "Anderen Drucker wählen" changes it.
    QPrinter& printer() const;
    // Prints the document: its BMP, then its JPEG, each as a job of its own. The number of jobs.
    int print();

    const QString& documentName() const { return documentName_; }
    ui::SpinEdit* factorEdit() const { return factor_; }
    ZoomSpin* zoomSpin() const { return zoom_; }
    PictureView* pictureView() const { return image_; }
    QScrollArea* pictureArea() const { return area_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* otherPrinterButton() const { return otherPrinter_; }
    QWidget* buttonPanel() const { return buttonPanel_; }
    // The image's place and size within the picture area.
    documents::ZoomGeometry imageGeometry() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void factorChanged(int value);
    void zoomArrow(bool up, int valueBefore);
    void setImageGeometry(const documents::ZoomGeometry& g);
    bool printJob(const QImage& picture, const QString& fileName);
    void chooseOtherPrinter();
    void placeButtons();
    // The picture area's size for a picture without a JPEG; placed centred, or filling its room when
    // there is no such size.
    QSize pictureAreaFor(const QSize& picture) const;
    void placePictureArea();

    ProgramHost& host_;
    ProgramState& state_;
    PrinterChoice& printer_;
    QWidget* topPanel_;
    ui::SpinEdit* factor_;
    ZoomSpin* zoom_;
    QWidget* middle_;
    QScrollArea* area_;
    QSize fittedArea_; // invalid: the area fills its room
    QWidget* canvas_;
    PictureView* image_;
    QWidget* buttonPanel_;
    QPushButton* print_;
    QPushButton* quit_;
    QPushButton* otherPrinter_;
    QString documentName_;
    bool filling_ = false;
};

} // namespace chronik::ereignis
