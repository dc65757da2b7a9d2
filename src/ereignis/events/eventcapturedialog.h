#pragma once
// "Ereignisse erfassen für ...": the modal dialog in which the user types new events one after the
// other. Each "Speichern" inserts one record into the active book at its date position.
#include "ereignis/state/programhost.h"

#include <QWidget>

class QPushButton;

namespace chronik::events {
struct EventPickLists;
}

namespace chronik::ereignis {

class EventForm;
class ProgramHost;
class ProgramState;

class EventCaptureDialog : public QWidget {
    Q_OBJECT
public:
    EventCaptureDialog(ProgramHost& host, events::EventPickLists& pickLists, QWidget* parent = nullptr);

    // Opens the dialog for the active book (the caller checked that its file exists): owner data,
    // pick lists, colours, the preset fields, placed 50 pixels below the centre of the screen.
    void openFor();

    // The window title: "Ereignisse erfassen für " + first name + " " + name, cut to 85 characters.
    static QString titleFor(const QString& vorname, const QString& name);

    EventForm& form() const { return *form_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* helpButton() const { return help_; }

    // "Speichern".
    void save();
    // "Beenden".
    void quit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closed();

    ProgramHost& host_;
    ProgramState& state_;
    events::EventPickLists& pickLists_;
    EventForm* form_;
    QPushButton* save_;
    QPushButton* quit_;
    QPushButton* help_;
};

} // namespace chronik::ereignis
