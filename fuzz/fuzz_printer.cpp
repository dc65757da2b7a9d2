// Any bytes decode as printer settings; blocks 5 to 7 and the padding survive every change.
#include "core/storage/printersettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using chronik::storage::PrinterSettings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PrinterSettings r = PrinterSettings::decode(in);
    // Brings the input to exactly kSize, by cutting or by adding zeros, for the comparison with
    // the encoded record.
    QByteArray fitted = in.left(PrinterSettings::kSize);
    fitted.append(QByteArray(PrinterSettings::kSize - fitted.size(), '\0'));
    if (r.encode() != fitted) {
        std::abort();
    }
    PrinterSettings changed = r;
    // The two joined names may exceed the 30 characters of the field, which exercises the cut on
    // encoding.
    changed.Bloecke[1].Schrift = r.Bloecke[0].Schrift + r.Bloecke[2].Schrift;
    changed.Bloecke[1].LinkerRand = r.Bloecke[3].AnzahlZeilen;
    const QByteArray out = changed.encode();
    // Only block 1, bytes 56 to 111, was changed. All bytes before and after it must match the
    // input, and so must its last byte, 111.
    if (out.size() != PrinterSettings::kSize || out.left(56) != fitted.left(56) ||
        out.mid(112) != fitted.mid(112) || out[111] != fitted[111]) {
        std::abort();
    }
    const PrinterSettings back = PrinterSettings::decode(out);
    if (back.Bloecke[1].Schrift != changed.Bloecke[1].Schrift.left(30) ||
        back.Bloecke[1].LinkerRand != r.Bloecke[3].AnzahlZeilen) {
        std::abort();
    }
    return 0;
}
