#pragma once
// <book>.sti: the owner record of one event book (608 bytes, one record).
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace chronik::storage {

struct OwnerRecord {
    static constexpr int kSize = 608;
    static constexpr int kPasswortSize = 11;    // length byte + 10 characters
    static constexpr int kSchutzblockSize = 51; // each of the two reserved blocks
    static constexpr std::int32_t kStandardZeilenhoehe = 22;

    QString Name; // capacity 30 each
    QString Vorname;
    QString Strasse;
    QString PlzOrt;
    QString Telefon;
    QString Fax;
    QString Waehrung;                 // currency designation, capacity 3
    std::int32_t Uebersicht = 0;      // 0 categories, 1 event reminders, 2 general appointments
    std::int32_t TageDatenbild = 0;   // days after its date a reminder stays on the data screen
    std::int32_t Datenbildschirm = 0; // 1 = data screen shown, 0 = title labels
    std::int32_t Zeilenhoehe = kStandardZeilenhoehe; // table row height; 0 means 22
    std::int32_t TageTerminanzeiger = 20;
    std::int32_t AlleTermine = 0; // 1 = list every event reminder on the data screen

    // The password field as stored (length byte, then 10 bytes in the book's scrambled form) and the
    // two reserved 51-byte blocks at 471 and 522; all three are written back exactly as held here.
    QByteArray Passwort = QByteArray(kPasswortSize, '\0');
    QByteArray Schutzblock1 = QByteArray(kSchutzblockSize, '\0');
    QByteArray Schutzblock2 = QByteArray(kSchutzblockSize, '\0');

    // The bytes as read (zeros for a new record); every reserved field is written back from here.
    QByteArray raw = QByteArray(kSize, '\0');

    // The row height the tables use: a stored 0 (or less) counts as 22.
    std::int32_t wirksameZeilenhoehe() const { return Zeilenhoehe > 0 ? Zeilenhoehe : kStandardZeilenhoehe; }
    // The stored password bytes (at most 10, the length byte clamped); empty = no password.
    QByteArray passwortBytes() const;
    // Stores bytes (cut to 10) as the password field, zeros behind them.
    void setPasswortBytes(const QByteArray& bytes);
    bool hatPasswort() const { return !passwortBytes().isEmpty(); }

    QByteArray encode() const;
    static OwnerRecord decode(const QByteArray& bytes); // bytes shorter than kSize: zeros behind
};

// The owner file of the book: "<book>.sti", found ignoring case.
QString ownerFileName(const QString& book);

// An empty book name (no active book) reads as the defaults and writes nothing: stamm_speichern and
// stamm_anlegen then fail with "Es ist kein Ereignisbuch gewählt.".
//
// Reads the book's owner file into rec. A missing file is created with the defaults (stamm_anlegen).
// A file shorter than one record (the empty file of a book just created) or one that cannot be read
// gives the defaults in memory and leaves the file as it is; the result is a failure unless the file
// was simply empty.
IoResult stamm_lesen(const DataFolder& folder, const QString& book, OwnerRecord& rec);
// Writes rec as the only record of the owner file, creating it when missing.
IoResult stamm_speichern(const DataFolder& folder, const QString& book, const OwnerRecord& rec);
// Resets rec to the defaults and writes it as the owner file. With withRecord false (a book being
// created through "Neues Ereignisbuch anlegen") the file is made empty instead, holding no record.
IoResult stamm_anlegen(const DataFolder& folder, const QString& book, OwnerRecord& rec,
                       bool withRecord = true);

} // namespace chronik::storage
