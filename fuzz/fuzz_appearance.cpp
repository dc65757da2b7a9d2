// Any bytes decode as appearance settings and encode back unchanged; any text parses as farb.txt.
#include "core/storage/appearance.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace chronik::storage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const AppearanceSettings r = AppearanceSettings::decode(in);
    // The expected bytes: longer input is cut to kSize, shorter input is filled up with zeros, so
    // fitted is exactly kSize long.
    QByteArray fitted = in.left(AppearanceSettings::kSize);
    fitted.append(QByteArray(AppearanceSettings::kSize - fitted.size(), '\0'));
    if (r.encode() != fitted || r.HintergrundBild.size() > 50 ||
        r.Schriftbloecke[7].AusgabeDatenSchrift.size() > 20) {
        std::abort();
    }

    const CustomColours colours = parseCustomColours(in);
    // Holds for any input: even text that is no colour list must give values from 0 to 0xFFFFFF.
    for (std::int32_t c : colours) {
        if (c < 0 || c > 0xFFFFFF) {
            std::abort();
        }
    }
    const QByteArray text = formatCustomColours(colours);
    // The text is 16 * 15 = 240 bytes long whatever the colours are, and parsing it gives the same
    // colours again.
    if (text.size() != 16 * 15 || parseCustomColours(text) != colours) {
        std::abort();
    }
    return 0;
}
