/*
 * Gives the Weckling tests a fixed day, a temporary folder and short ways to fill it and to
 * operate the windows. A test first writes books, options and Weckling.cfg through the fixture,
 * then calls h.start(), and after that reads or clicks the windows through the accessors. The
 * order matters, because the start scans what is in the folder. The free functions turn what a
 * window shows into one string, so that a single comparison covers all its fields.
 */
#pragma once
// Shared pieces of the Weckling tests: a harness on a folder with books, and what the window shows.
#include "core/reminder/reminder_test_support.h"
#include "core/storage/reminderoptions.h"
#include "support/weckling_harness.h"
#include "ui/style/visualstyles.h"
#include "weckling/remindersettingswindow.h"
#include "weckling/reminderwindow.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

namespace chronik::test {

// The dates in due() and notDue() are written out to match this day, so they must change together.
inline const QDate kToday(2026, 3, 5); // a Thursday

// The four values the reminder window shows, joined by "|".
inline QString shownValues(const weckling::ReminderWindow& w) {
    QStringList v;
    for (int i = 0; i < 4; ++i) {
        v << w.value(i)->text();
    }
    return v.join(QLatin1Char('|'));
}
inline QString shownCaptions(const weckling::ReminderWindow& w) {
    QStringList v;
    for (int i = 0; i < 4; ++i) {
        v << w.caption(i)->text();
    }
    return v.join(QLatin1Char('|'));
}

inline QColor textColour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

// A double click as the system delivers it: press, release, then the double click.
inline void doubleClick(QAbstractItemView* view, const QModelIndex& index) {
    // Scrolled into view first, since the rectangle of a hidden row lies outside the viewport and
    // the click would miss. Item views take mouse events on the viewport, not on themselves.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

class WecklingTest : public ::testing::Test {
protected:
    WecklingTest() {
        // Set in the constructor, so the date stands before any test body can start the app.
        h.platform().setToday(kToday);
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            ui::applyVisualStyle(*app, ui::kDefaultStyleName);
        }
    }

    QString path(const QString& name) { return h.data().filePath(name); }

    // A book with the given events, and its owner when vorname or name is given.
    void book(const QString& name, const QList<storage::EventRecord>& events,
              const QString& vorname = QString(), const QString& ownerName = QString()) {
        testing::writeBook(path(name + QStringLiteral(".was")), events);
        // Without either name no .sti file is written, which is itself a case under test.
        if (!vorname.isEmpty() || !ownerName.isEmpty()) {
            testing::writeOwner(path(name + QStringLiteral(".sti")), vorname, ownerName);
        }
    }
    static storage::EventRecord due(const QString& ereignis, const QString& rubrik = QStringLiteral("Haus")) {
        return testing::reminderEvent(ereignis, rubrik, QStringLiteral("05.03.2026"), 0);
    }
    // Fifteen days after kToday, so a run on that day does not show it.
    static storage::EventRecord notDue(const QString& ereignis) {
        return testing::reminderEvent(ereignis, QStringLiteral("Haus"), QStringLiteral("20.03.2026"), 3);
    }
    void options(const storage::ReminderOptions& o) {
        h.data().write(QStringLiteral("quorin.cfg"), o.encode());
    }

    weckling::WecklingApp& app() { return h.app(); }
    // Needs a started app with something due; in background mode with nothing due there is no
    // window to return.
    weckling::ReminderWindow& window() {
        EXPECT_NE(h.app().reminderWindow(), nullptr);
        return *h.app().reminderWindow();
    }
    // Goes through the button of the reminder window, so it has the same precondition as window().
    weckling::ReminderSettingsWindow& openSettings() {
        QTest::mouseClick(window().settingsButton(), Qt::LeftButton);
        EXPECT_NE(app().settingsWindow(), nullptr);
        return *app().settingsWindow();
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    WecklingHarness h;
};

} // namespace chronik::test
