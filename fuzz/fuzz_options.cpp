// Any bytes decode as an options record and encode back unchanged.
#include "core/storage/options.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using chronik::storage::OptionsRecord;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const OptionsRecord r = OptionsRecord::decode(in);
    // Cut or zero-filled to exactly kSize, since bytes past the record are ignored and lacking
    // ones count as zero.
    QByteArray fitted = in.left(OptionsRecord::kSize);
    fitted.append(QByteArray(OptionsRecord::kSize - fitted.size(), '\0'));
    if (r.encode() != fitted || r.Ereignisbuch.size() > 31 || r.Sicherungsordner.size() > 80 ||
        r.LetzterStart.size() > 20) {
        std::abort();
    }
    OptionsRecord changed = r;
    // Up to 80 characters go into a field that holds 31, so encoding has to cut: of 80 characters
    // the first 31 come back.
    changed.Ereignisbuch = r.Sicherungsordner;
    const QByteArray out = changed.encode();
    // Changing this one field must leave bytes 32 to 51 and everything from 170 on as they came
    // in.
    if (out.size() != OptionsRecord::kSize || out.mid(32, 20) != fitted.mid(32, 20) ||
        out.mid(170) != fitted.mid(170) ||
        OptionsRecord::decode(out).Ereignisbuch != r.Sicherungsordner.left(31)) {
        std::abort();
    }
    return 0;
}
