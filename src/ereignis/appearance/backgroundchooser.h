#pragma once
// "Hauptbildschirm verändern": the pictures of "Hintergrund/" with a stretched preview and the
// chosen name. It is a window of the colour dialog, stays on top and takes input while that dialog
// is modal. Opening switches the main screen to the picture; "Speichern" writes the settings and
// shows the picture on the main window; "Beenden" keeps the chosen name in memory only.
#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace chronik::ereignis {

class ProgramHost;

class BackgroundChooser : public QWidget {
    Q_OBJECT
public:
    BackgroundChooser(ProgramHost& host, QWidget* parent);

    // Picture mode, the stored name shown, the previews loaded when the picture exists; shown
    // centred, 50 pixels below the vertical centre.
    void openChooser();
    // A name of the list chosen: taken into the settings, both previews loaded when it exists.
    void choose(const QString& name);
    void save();
    void quit();

    // Called with the picture (null when the file is missing) whenever the previews load, for the
    // colour dialog's preview.
    std::function<void(const QPixmap&)> onPreview;

    QListWidget* list() const { return list_; }
    QLabel* preview() const { return preview_; }
    QLabel* namePanel() const { return name_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadPreviews(const QString& name);

    ProgramHost& host_;
    QLabel* preview_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* name_ = nullptr;
    QWidget* buttonBar_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* quit_ = nullptr;
    QPushButton* help_ = nullptr;
};

} // namespace chronik::ereignis
