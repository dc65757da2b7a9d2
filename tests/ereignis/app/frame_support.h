/*
 * Prepares the data folder a test starts from and gives short access to what the program shows or
 * stores. The write and add helpers go through the storage functions, so the files have the format
 * the program itself reads. They are meant to run before the harness is started; readOwner,
 * messageTexts and topMenu serve the checks afterwards.
 */
#pragma once
// Helpers for the program-frame tests: books, options and owner files written with the storage
// operations before the start.
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "support/app_harness.h"
#include "support/records.h"

#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace chronik::test {

inline void writeOptions(const TempDataFolder& data, const QString& book, int knopfbreite = 70) {
    storage::OptionsRecord rec;
    rec.Ereignisbuch = book;
    rec.Knopfbreite = knopfbreite;
    // A failed ASSERT leaves just this helper. The calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(storage::optionen_speichern(data.folder(), rec).ok());
}

inline void addEvent(const TempDataFolder& data, const QString& book, const QString& rubrik,
                     const QString& ereignis, const QString& wann, const QString& termin = QString()) {
    EventFields e{.rubrik = rubrik, .ereignis = ereignis, .wann = wann};
    // Without a date the field keeps the value EventFields starts with, instead of being
    // overwritten by an empty text.
    if (!termin.isEmpty()) {
        e.termin = termin;
    }
    ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), book, eventRecord(e)).ok());
}

inline void addAppointment(const TempDataFolder& data, const QString& datum, const QString& termin) {
    const storage::AppointmentRecord rec = appointmentRecord(
        datum, QStringLiteral("10:00"), termin, QStringLiteral("Hinweis"), QStringLiteral("Anna"));
    ASSERT_TRUE(storage::termin_einfuegen(data.folder(), rec).ok());
}

inline void writeOwner(const TempDataFolder& data, const QString& book, int uebersicht, int datenbildschirm,
                       int tageDatenbild = 0) {
    storage::OwnerRecord rec;
    rec.Uebersicht = uebersicht;
    rec.Datenbildschirm = datenbildschirm;
    rec.TageDatenbild = tageDatenbild;
    ASSERT_TRUE(storage::stamm_speichern(data.folder(), book, rec).ok());
}

// Uses EXPECT because ASSERT returns without a value and does not compile in a function that
// returns one. If reading fails, the test is marked failed and the record is still returned.
inline storage::OwnerRecord readOwner(const TempDataFolder& data, const QString& book) {
    storage::OwnerRecord rec;
    EXPECT_TRUE(storage::stamm_lesen(data.folder(), book, rec).ok());
    return rec;
}

// The texts of the messages the platform showed.
inline QStringList messageTexts(const ui::ScriptedPlatform& p) {
    return p.messageTexts();
}

// A menu of the menu bar by its caption.
inline QMenu* topMenu(QMainWindow& w, const QString& caption) {
    // The caption must match in full, with its ampersand and blanks, as in &Sonstiges. Without a
    // match the result is null, which callers have to rule out before they use it.
    for (QAction* a : w.menuBar()->actions()) {
        if (a->text() == caption) {
            return a->menu();
        }
    }
    return nullptr;
}

// Compared as one exact string, so the blanks and line breaks are part of the expected message.
inline const QString kNoBookText =
    QStringLiteral("                    Es ist kein aktives Ereignisbuch vorhanden.               \n"
                   "   Wählen Sie ein anderes Ereignisbuch unter >Ereignisbuch wechseln<  \n"
                   "       oder legen Sie ein neues unter >Neues Ereignisbuch anlegen< an.     \n"
                   "                                                                                ");

} // namespace chronik::test
