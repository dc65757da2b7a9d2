#pragma once
// Changes from outside: the data folder (atomic replaces, new and removed files) and the active book,
// its owner file and Termin.trm (appends) are watched; the signals are gathered for 300 ms, then each
// file is compared with the state the program last read or wrote. A change from outside refreshes the
// data screen; the windows tell it at their next button press (outsideChangeTold).
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace chronik::ereignis {

class ProgramState;

class FolderWatch : public QObject {
    Q_OBJECT
public:
    // refresh is called with the paths of the files changed from outside.
    FolderWatch(ProgramState& state, std::function<void(const QStringList&)> refresh,
                QObject* parent = nullptr);

    // The files watched follow the active book; called after the start, and after every gathering.
    void followActiveBook();
    // Compares now, without waiting for the gathering (the tests' and the gathering's step).
    void compareNow();

private:
    ProgramState& state_;
    std::function<void(const QStringList&)> refresh_;
    QFileSystemWatcher watcher_;
    QTimer gather_;
};

// For a button of the event list, the record editor or the appointment dialog: when one of files
// changed from outside since the program last read or wrote it, says „Die Datei wurde außerhalb des
// Programms geändert.“ (once for that change) and returns true; the window then reads again and does
// not run the action, so that the user chooses again.
bool outsideChangeTold(ProgramState& state, const QStringList& files, QWidget* parent);

} // namespace chronik::ereignis
