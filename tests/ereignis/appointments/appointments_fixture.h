#pragma once
// The appointment windows on a real data folder: Termin.trm written through the storage layer, a
// ProgramState, the scripted Platform (de_DE, today fixed to 03.05.2024) and the recording host.
#include "core/storage/appointments.h"
#include "ereignis/appointments/appointmentdialog.h"
#include "ereignis/appointments/appointmentlistwindow.h"
#include "ereignis/appointments/appointmentwindows.h"
#include "ereignis/state/programstate.h"
#include "support/datafolder_fixture.h"
#include "support/keyboard.h"
#include "support/recording_host.h"
#include "support/records.h"
#include "support/scriptedplatform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace chronik::appointmentstest {

using test::typeText;

class AppointmentsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform.setToday(QDate(2024, 5, 3));
        platform.setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
        state = std::make_unique<ereignis::ProgramState>(data.folder(), platform);
        host = std::make_unique<test::RecordingHost>(*state);
        windows = std::make_unique<ereignis::AppointmentWindows>(*host);
    }

    void TearDown() override {
        for (QWidget* w :
             {static_cast<QWidget*>(&windows->dialog()), static_cast<QWidget*>(&windows->list())}) {
            w->hide();
        }
        for (const QString& line : platform.unexpected()) {
            ADD_FAILURE() << line.toStdString();
        }
        for (const QString& line : platform.unusedAnswers()) {
            ADD_FAILURE() << line.toStdString();
        }
    }

    // Appends an appointment through the storage layer (in date order), taken as the program's own
    // write: the tests of changes from outside are elsewhere.
    void add(const QString& fuerWen, const QString& datum, const QString& zeit = QStringLiteral("10:00"),
             int vorlauf = 0, const QString& hinweis = QString(), const QString& termin = QString()) {
        ASSERT_TRUE(storage::termin_einfuegen(
            data.folder(), test::appointmentRecord(datum, zeit, termin, hinweis, fuerWen, vorlauf)));
        state->knownFiles.record(state->appointmentsFile());
    }

    QList<storage::AppointmentRecord> stored() const {
        QList<storage::AppointmentRecord> out;
        EXPECT_TRUE(storage::termine_lesen(data.folder(), out));
        return out;
    }
    QStringList storedNames() const {
        QStringList n;
        for (const storage::AppointmentRecord& a : stored()) {
            n.append(a.FuerWen);
        }
        return n;
    }
    QStringList messageTexts() const { return platform.messageTexts(); }
    // Termin.trm replaced by a folder: every write of it fails.
    void blockTerminFile() const {
        QFile::remove(data.filePath(QStringLiteral("Termin.trm")));
        ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("Termin.trm")));
        state->knownFiles.record(state->appointmentsFile());
    }

    ereignis::AppointmentDialog& dialog() { return windows->dialog(); }
    ereignis::AppointmentListWindow& list() { return windows->list(); }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // The order matters: members are destroyed from the bottom up, so windows go before the host,
    // the host before the state, and the state before the platform and folder it was built with.
    test::TempDataFolder data;
    ui::ScriptedPlatform platform;
    std::unique_ptr<ereignis::ProgramState> state;
    std::unique_ptr<test::RecordingHost> host;
    std::unique_ptr<ereignis::AppointmentWindows> windows;
};

} // namespace chronik::appointmentstest
