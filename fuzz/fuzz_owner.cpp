// Any bytes decode as an owner record; an unchanged record encodes back to the bytes it came from.
#include "core/storage/owner.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using chronik::storage::OwnerRecord;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const OwnerRecord r = OwnerRecord::decode(in);
    const QByteArray out = r.encode();
    if (out.size() != OwnerRecord::kSize) {
        std::abort();
    }
    QByteArray fitted = in.left(OwnerRecord::kSize);
    fitted.append(QByteArray(OwnerRecord::kSize - fitted.size(), '\0'));
    if (out != fitted) {
        std::abort();
    }
    if (r.passwortBytes().size() > 10 || r.Name.size() > 30 || r.Waehrung.size() > 3) {
        std::abort();
    }
    OwnerRecord changed = r;
    changed.Name = r.Vorname + r.Fax; // may exceed the capacity: cut on write
    changed.setPasswortBytes(r.Schutzblock1);
    const OwnerRecord back = OwnerRecord::decode(changed.encode());
    if (back.Name != changed.Name.left(30) || back.passwortBytes() != r.Schutzblock1.left(10) ||
        back.Schutzblock2 != r.Schutzblock2 || back.Zeilenhoehe != r.Zeilenhoehe) {
        std::abort();
    }
    return 0;
}
