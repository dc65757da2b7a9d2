// Keys and help across the program's windows: every window with a "Hilfe" button opens its topic by
// F1 and by the button through one call, as a window of itself; without the help file both say so;
// the help goes beside the window where the screen has room.
#include "core/storage/owner.h"
#include "ereignis/app/frame_support.h"
#include "ereignis/app/geometrydialog.h"
#include "ereignis/appearance/backgroundchooser.h"
#include "ereignis/appearance/colourfontdialog.h"
#include "ereignis/appointments/appointmentdialog.h"
#include "ereignis/appointments/appointmentlistwindow.h"
#include "ereignis/backup/backupdialog.h"
#include "ereignis/books/booklistdialog.h"
#include "ereignis/books/createbookdialog.h"
#include "ereignis/books/ownerdatadialog.h"
#include "ereignis/calendar/calendarchoicedialog.h"
#include "ereignis/calendar/calendarimportwindow.h"
#include "ereignis/documents/scandialog.h"
#include "ereignis/events/categorychooserdialog.h"
#include "ereignis/events/eventcapturedialog.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "ereignis/events/searchdialog.h"
#include "ereignis/events/totalscriteriadialog.h"
#include "ereignis/events/totalsresultwindow.h"
#include "ereignis/import/statementimportdialog.h"
#include "ereignis/printing/printersettingsdialog.h"
#include "ui/platform/helpwindow.h"
#include "ui/widgets/placement.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace chronik::test {
namespace {

using ereignis::Command;
const QString kBook = QStringLiteral("Haus");

// A window of the program: how the user opens it and its help topic.
struct HelpWindowCase {
    const char* name;
    int topic;
    // Opens the window from the running program; may run a modal dialog's loop until it closes.
    std::function<void(AppHarness&)> open;
    // The window, once it is shown.
    std::function<QWidget*()> find;
    friend void PrintTo(const HelpWindowCase& c, std::ostream* os) { *os << c.name; }
};

template <class W> QWidget* shown() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<W*>(w) && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void trigger(AppHarness& h, Command c) {
    h.app().mainWindow()->menuAction(c)->trigger();
}

ereignis::EventWindows& eventWindows(AppHarness& h) {
    return *h.app().mainWindow()->findChild<ereignis::EventWindows*>();
}

template <class W> HelpWindowCase byCommand(const char* name, int topic, Command c) {
    return {name, topic, [c](AppHarness& h) { trigger(h, c); }, shown<W>};
}

const HelpWindowCase kWindows[] = {
    byCommand<ereignis::EventCaptureDialog>("Erfassen", 200, Command::Erfassen),
    byCommand<ereignis::AppointmentDialog>("Termin", 300, Command::TerminErfassen),
    byCommand<ereignis::BookListDialog>("Wechseln", 250, Command::BuchWechseln),
    byCommand<ereignis::BookListDialog>("Loeschen", 300, Command::BuchLoeschen),
    byCommand<ereignis::CreateBookDialog>("Anlegen", 350, Command::BuchAnlegen),
    byCommand<ereignis::EventListWindow>("Liste", 400, Command::Bearbeiten),
    {"Editor", 450,
     [](AppHarness& h) {
         trigger(h, Command::Bearbeiten);
         eventWindows(h).list().editButton()->click();
     },
     shown<ereignis::RecordEditorWindow>},
    byCommand<ereignis::CategoryChooserDialog>("RubrikAnsehen", 500, Command::RubrikAnsehen),
    byCommand<ereignis::CategoryChooserDialog>("RubrikDrucken", 710, Command::RubrikDrucken),
    byCommand<ereignis::SearchDialog>("Suchen", 600, Command::Suchen),
    byCommand<ereignis::TotalsCriteriaDialog>("Berechnen", 630, Command::Berechnen),
    {"Summen", 630,
     [](AppHarness& h) {
         trigger(h, Command::Berechnen);
         eventWindows(h).totalsCriteria().calculateButton()->click();
     },
     shown<ereignis::TotalsResultWindow>},
    byCommand<ereignis::AppointmentListWindow>("Termine", 750, Command::TermineAnzeigen),
    byCommand<ereignis::ScanDialog>("Scannen", 1150, Command::Scannen),
    byCommand<ereignis::PrinterSettingsDialog>("Druckereinstellungen", 1350, Command::Druckereinstellungen),
    byCommand<ereignis::OwnerDataDialog>("Stammdaten", 750, Command::Stammdaten),
    byCommand<ereignis::BackupDialog>("Datensicherung", 1550, Command::Datensicherung),
    byCommand<ereignis::GeometryDialog>("Datenbild", 900, Command::DatenbildGeometrie),
    byCommand<ereignis::ColourFontDialog>("Farben", 950, Command::Farben),
    {"Hintergrund", 1950,
     [](AppHarness& h) {
         QTimer::singleShot(0, [] {
             if (auto* d = qobject_cast<ereignis::ColourFontDialog*>(shown<ereignis::ColourFontDialog>())) {
                 d->openBackgroundChooser();
             }
         });
         trigger(h, Command::Farben);
     },
     shown<ereignis::BackgroundChooser>},
    {"KalenderExport", 2000,
     [](AppHarness& h) {
         h.platform().answerFileDialog(h.data().filePath(QStringLiteral("Export.ics")));
         trigger(h, Command::KalenderExport);
     },
     shown<ereignis::CalendarChoiceDialog>},
    {"KalenderImport", 2010,
     [](AppHarness& h) {
         h.platform().answerFileDialog(h.data().filePath(QStringLiteral("Termine.ics")));
         trigger(h, Command::KalenderImport);
     },
     shown<ereignis::CalendarImportWindow>},
    byCommand<ereignis::StatementImportDialog>("Kontoauszug", 2100, Command::KontoImport),
};

struct HelpScreen {
    QSize size;
    QRect workArea;
    friend void PrintTo(const HelpScreen& s, std::ostream* os) {
        *os << s.size.width() << "x" << s.size.height();
    }
};
const HelpScreen kScreens[] = {{{1280, 1024}, {0, 0, 1280, 984}}, {{800, 600}, {0, 0, 800, 570}}};

class HelpInEveryWindow : public ::testing::TestWithParam<std::tuple<HelpWindowCase, HelpScreen>> {};

// The "Hilfe" button of window (its caption "Hilfe", "Hilfe ?" or "&Hilfe").
QPushButton* helpButtonOf(QWidget& window) {
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (b->text().remove(u'&').startsWith(QStringLiteral("Hilfe")) && b->isVisible() &&
            b->window() == &window) {
            return b;
        }
    }
    return nullptr;
}

// Presses F1 where the focus is in window, then clicks its "Hilfe" button.
void askForHelp(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_F1);
    QPushButton* button = helpButtonOf(window);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_P(HelpInEveryWindow, F1AndTheButtonOpenTheTopicBesideTheWindowOrSayTheFileIsMissing) {
    const auto& [c, screen] = GetParam();
    AppHarness h;
    h.platform().setScreen(screen.size, screen.workArea, 96);
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    h.data().write(QStringLiteral("Termine.ics"),
                   "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n"
                   "BEGIN:VEVENT\r\nUID:a@test\r\nDTSTART;VALUE=DATE:20270110\r\n"
                   "SUMMARY:Reise\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    writeOptions(h.data(), kBook);
    writeOwner(h.data(), kBook, 1, 0);
    addEvent(h.data(), kBook, QStringLiteral("Auto"), QStringLiteral("TÜV"), QStringLiteral("01.02.2024"));
    addAppointment(h.data(), QStringLiteral("10.03.2027"), QStringLiteral("Zahnarzt"));
    ASSERT_TRUE(h.start());
    const QString helpFile = h.data().filePath(QStringLiteral("Ereignis-Hilfe.html"));
    ASSERT_EQ(h.platform().helpFile(), helpFile);
    h.platform().clearRecords();

    bool checked = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = c.find();
        if (!window || checked) {
            return;
        }
        poll.stop();
        checked = true;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
        h.platform().clearRecords();
        askForHelp(*window);
        EXPECT_EQ(h.platform().helpTopics(), (QList<int>{c.topic, c.topic}));
        EXPECT_EQ(h.platform().helpOwners(), (QList<QWidget*>{window, window}));
        EXPECT_TRUE(h.platform().messages().isEmpty());

        // Beside the window, never over it where the screen has room; else at the screen's right edge,
        // covering no more of the window than the help's least width needs.
        const QRect frame = window->frameGeometry();
        const QRect help = ui::besideWindow(frame, ui::HelpWindow::kPreferredSize,
                                            ui::HelpWindow::kMinimumWidth, screen.workArea);
        EXPECT_TRUE(screen.workArea.contains(help)) << help.x() << "," << help.y() << " " << help.width();
        const int rightRoom = screen.workArea.right() - frame.right();
        const int leftRoom = frame.left() - screen.workArea.left();
        if (std::max(rightRoom, leftRoom) >= ui::HelpWindow::kMinimumWidth) {
            EXPECT_FALSE(help.intersects(frame)) << "room " << rightRoom << " | " << leftRoom;
        } else {
            EXPECT_EQ(help.right(), screen.workArea.right());
            EXPECT_EQ(help.intersected(frame).width(),
                      ui::HelpWindow::kMinimumWidth - std::max(rightRoom, 0));
        }

        // Without the help file both say so, with its path.
        ASSERT_TRUE(QFile::remove(helpFile));
        h.platform().clearRecords();
        askForHelp(*window);
        const QString missing = QStringLiteral("Die Hilfe-Datei kann nicht geöffnet werden:\n") + helpFile;
        EXPECT_EQ(messageTexts(h.platform()), (QStringList{missing, missing}));
        window->close();
    });
    poll.start();
    c.open(h);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checked; }, 5000)) << "window not shown";
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != h.app().mainWindow()) {
            w->close();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpInEveryWindow,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param).size.width() == 800 ? "_800" : "_1280");
                         });

} // namespace
} // namespace chronik::test
