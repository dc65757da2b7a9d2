// Any bytes decode as reminder options; the first 592 bytes survive every change.
#include "core/storage/reminderoptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using chronik::storage::ReminderOptions;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ReminderOptions r = ReminderOptions::decode(in);
    // Input of any length becomes exactly kSize bytes here, cut or filled with zeros.
    QByteArray fitted = in.left(ReminderOptions::kSize);
    fitted.append(QByteArray(ReminderOptions::kSize - fitted.size(), '\0'));
    if (r.encode() != fitted || r.Schriftname.size() > 30) {
        std::abort();
    }
    // Only raw comes from the input; the other fields keep their defaults and are written over it.
    ReminderOptions changed;
    changed.raw = r.raw;
    const QByteArray out = changed.encode();
    // Bytes outside 592 to 651, and byte 647 within them, must come from raw, while the default
    // Schriftname replaces the one in the input.
    if (out.left(592) != fitted.left(592) || out.mid(652) != fitted.mid(652) || out[647] != fitted[647] ||
        ReminderOptions::decode(out).Schriftname != QStringLiteral("Book Antiqua")) {
        std::abort();
    }
    return 0;
}
