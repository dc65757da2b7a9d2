#pragma once
// A program host for testing the book windows without the main window: real files in a temporary data
// folder, a ScriptedPlatform, and a record of what the windows asked of the main window. ModalScript
// acts in modal dialogs while they run. BookWindowsTest is the fixture of the book window tests.
#include "core/storage/options.h"
#include "ereignis/books/bookwindows.h"
#include "ereignis/state/programstate.h"
#include "support/datafolder_fixture.h"
#include "support/recording_host.h"
#include "support/scriptedplatform.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

#include <gtest/gtest.h>

namespace chronik::test {

// The files, the platform and the state a TestBookHost works on; a base of its own so that they
// exist before the host is made on them.
struct BookHostParts {
    explicit BookHostParts(const QString& folderPath = QString())
        : programState(folderPath.isEmpty() ? storage::DataFolder(data.folder())
                                            : storage::DataFolder(folderPath),
                       platform) {
        platform.setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    }
    TempDataFolder data;
    ui::ScriptedPlatform platform;
    ereignis::ProgramState programState;
};

// The book windows' host on a temporary data folder (or on folderPath) without a main window.
class TestBookHost : private BookHostParts, public RecordingHost {
public:
    explicit TestBookHost(const QString& folderPath = QString())
        : BookHostParts(folderPath), RecordingHost(programState) {}

    TempDataFolder& data() { return BookHostParts::data; }
    const TempDataFolder& data() const { return BookHostParts::data; }
    ui::ScriptedPlatform& scripted() { return BookHostParts::platform; }
    const ui::ScriptedPlatform& scripted() const { return BookHostParts::platform; }

    // Starts as the program would: Ereignis.opt read (created when missing), the active book taken from it.
    void startAsProgram() {
        storage::optionen_lesen(dataFolder(), options());
        setActiveBook(options().Ereignisbuch);
    }

    // Short ways to the state.
    const storage::DataFolder& dataFolder() const { return state().dataFolder(); }
    storage::OptionsRecord& options() { return state().options; }
    storage::OwnerRecord& owner() { return state().owner; }
    storage::BookSummary& summary() { return state().summary; }
    QString activeBook() const { return state().activeBook(); }
    void setActiveBook(const QString& name) { state().setActiveBook(name); }
    bool creatingNewBook() const { return state().creatingNewBook(); }
    bool dialogOpen() const { return state().dialogOpen(); }
    bool accessGranted() const { return state().accessGranted(); }
};

// Steps run one after the other, each as soon as a modal dialog of its type is the active modal
// widget (and the dialog of the previous step has closed). Each action runs from its own zero timer,
// so an action may open further modal dialogs. A modal dialog that no step expects is rejected after
// five seconds and fails the test; steps left over fail it too.
class ModalScript : public QObject {
public:
    ModalScript() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    ~ModalScript() override {
        if (!names_.empty()) {
            ADD_FAILURE() << names_.size() << " modal step(s) never ran, first: " << names_.front();
        }
    }

    template <class T> ModalScript& then(const char* what, std::function<void(T&)> act) {
        names_.push_back(what);
        steps_.push_back(Step{[](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                              [act = std::move(act)](QWidget* w) { act(*qobject_cast<T*>(w)); }});
        return *this;
    }
    bool done() const { return steps_.empty(); }

private:
    struct Step {
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> act;
    };

    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || (previous_ && previous_ == modal && modal->isVisible())) {
            waitingSince_ = 0;
            return;
        }
        if (steps_.empty() || !steps_.front().matches(modal)) {
            if (++waitingSince_ > 1000) { // 5 s with a dialog nobody expects
                ADD_FAILURE() << "unexpected modal window: " << modal->windowTitle().toStdString();
                if (auto* d = qobject_cast<QDialog*>(modal)) {
                    d->reject();
                }
                waitingSince_ = 0;
            }
            return;
        }
        waitingSince_ = 0;
        Step step = steps_.front();
        steps_.pop_front();
        names_.pop_front();
        previous_ = modal;
        // The same dialog shown again (closed and reopened within one pass of the event loop) is the
        // next step's, so the step's dialog counts as closed as soon as it hides.
        modal->installEventFilter(this);
        QPointer<QWidget> target = modal;
        QTimer::singleShot(0, modal, [step, target] {
            if (target) {
                step.act(target);
            }
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == previous_) {
            previous_ = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

    QTimer timer_;
    std::deque<Step> steps_;
    std::deque<const char*> names_;
    QPointer<QWidget> previous_;
    int waitingSince_ = 0;
};

// The book windows on a test host. A message box that the test did not answer fails the test.
class BookWindowsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const QString& line : host_.scripted().unexpected()) {
            ADD_FAILURE() << line.toStdString();
        }
    }
    // The texts of the message boxes shown so far.
    QStringList texts() const { return host_.scripted().messageTexts(); }

    TestBookHost host_;
    ereignis::BookWindows books_{host_};
};

} // namespace chronik::test
