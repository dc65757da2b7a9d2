#pragma once
// Ereignis.opt: the options record of the installation (216 bytes, one record).
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace chronik::storage {

struct OptionsRecord {
    static constexpr int kSize = 216;

    QString Ereignisbuch;          // active book (file name without ".was"); empty = none
    std::int32_t Druckgroesse = 0; // document print size
    std::int32_t Knopfbreite = 0;  // tool-bar button width, valid 41..119
    std::int32_t AutoSicherungAn = 0;
    std::int32_t AutoSicherungMerker = 0;
    QString Sicherungsordner; // backup target folder, capacity 80
    QString LetzterStart;     // "dd.mm.yyyy" of the last exit, capacity 20

    // The bytes as read (or zeros); reserved fields are written back from here unchanged.
    QByteArray raw = QByteArray(kSize, '\0');

    QByteArray encode() const;
    static OptionsRecord decode(const QByteArray& bytes); // bytes shorter than kSize: zeros behind
};

// Reads Ereignis.opt into rec and writes it back at once; a missing file is created
// (optionen_anlegen). A file shorter than one record is kept as a damaged copy (keptcopy.h) and then
// replaced by rec as it is; the result's notice() says so. noActiveBook tells the caller to show the
// no-book message.
struct OptionsReadResult {
    IoResult io = IoResult::success();
    bool noActiveBook = false;
};
OptionsReadResult optionen_lesen(const DataFolder& folder, OptionsRecord& rec);
// Writes rec as Ereignis.opt; a short or longer file is kept first (writeSingleRecord).
IoResult optionen_speichern(const DataFolder& folder, const OptionsRecord& rec);
// Ereignis.opt decoded without writing anything: the defaults when it is missing, short or unreadable.
OptionsRecord readOptionsWithoutWriting(const DataFolder& folder);
IoResult optionen_anlegen(const DataFolder& folder, OptionsRecord& rec);

inline const QString kOptionsFile = QStringLiteral("Ereignis.opt");

} // namespace chronik::storage
