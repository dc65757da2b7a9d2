#pragma once
// The event windows on a real data folder: a book written through the storage layer, its owner
// file, a ProgramState naming it, and the scripted Platform (de_DE, today fixed).
#include "core/events/picklists.h"
#include "core/storage/eventbook.h"
#include "core/storage/owner.h"
#include "ereignis/state/programstate.h"
#include "support/datafolder_fixture.h"
#include "support/recording_host.h"
#include "support/scriptedplatform.h"

#include <QApplication>
#include <QList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace chronik::eventstest {

inline const QString kBook = QStringLiteral("Haus");

class EventsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform.setToday(QDate(2024, 5, 3));
        platform.setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
        state = std::make_unique<ereignis::ProgramState>(data.folder(), platform);
        host = std::make_unique<test::RecordingHost>(*state);
        ASSERT_TRUE(storage::buchdatei_anlegen(data.folder(), kBook));
        storage::OwnerRecord owner;
        owner.Vorname = QStringLiteral("Anna");
        owner.Name = QStringLiteral("Berg");
        owner.Waehrung = QStringLiteral("€");
        ASSERT_TRUE(storage::stamm_speichern(data.folder(), kBook, owner));
        state->options.Ereignisbuch = kBook;
        state->setActiveBook(kBook);
        state->owner = owner; // as the start-up read it
    }

    void TearDown() override {
        for (const QString& line : platform.unexpected()) {
            ADD_FAILURE() << line.toStdString();
        }
        for (const QString& line : platform.unusedAnswers()) {
            ADD_FAILURE() << line.toStdString();
        }
    }

    // Appends records to the book through the storage layer.
    void addEvent(const QString& ereignis, const QString& wann, double ausgaben = 0, double einnahmen = 0,
                  const QString& rubrik = QStringLiteral("Haus"), const QString& beschreibung = QString()) {
        storage::EventRecord r;
        r.Ereignis = ereignis;
        r.Rubrik = rubrik;
        r.Wo = QStringLiteral("Kiel");
        r.Wann = wann;
        r.Termin = QStringLiteral("  .  .    ");
        r.Ausgaben = ausgaben;
        r.Einnahmen = einnahmen;
        r.Beschreibung = beschreibung;
        ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), kBook, r));
    }

    // The book's records, read back one by one.
    QList<storage::EventRecord> records() const {
        QList<storage::EventRecord> out;
        storage::EventBookReader reader(data.folder(), kBook);
        EXPECT_TRUE(reader.open());
        storage::EventRecord r;
        while (reader.next(r)) {
            out.append(r);
        }
        return out;
    }
    QStringList names() const {
        QStringList n;
        for (const storage::EventRecord& r : records()) {
            n.append(r.Ereignis);
        }
        return n;
    }

    QStringList messageTexts() const { return platform.messageTexts(); }

    static QWidget* focused() { return QApplication::focusWidget(); }

    test::TempDataFolder data;
    ui::ScriptedPlatform platform;
    std::unique_ptr<ereignis::ProgramState> state;
    events::EventPickLists pickLists;
    // What the windows asked of the program: opened, closed (the main window restored), rereads.
    std::unique_ptr<test::RecordingHost> host;
};

} // namespace chronik::eventstest
