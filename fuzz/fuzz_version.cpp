// Any bytes decode as a version record and encode back unchanged.
#include "core/storage/version.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using chronik::storage::VersionRecord;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    VersionRecord r = VersionRecord::decode(in);
    // The input cut or zero-filled to kSize, which an unchanged record must encode to.
    QByteArray fitted = in.left(VersionRecord::kSize);
    fitted.append(QByteArray(VersionRecord::kSize - fitted.size(), '\0'));
    if (r.encode() != fitted) {
        std::abort();
    }
    r.Programmversion = chronik::storage::kProgrammversion;
    const QByteArray out = r.encode();
    // Only bytes 16 to 19 may differ after the version is set. The number 402 is written out, so a
    // changed kProgrammversion aborts here until this line follows.
    if (out.left(16) != fitted.left(16) || out.mid(20) != fitted.mid(20) ||
        VersionRecord::decode(out).Programmversion != 402) {
        std::abort();
    }
    return 0;
}
