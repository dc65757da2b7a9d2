// Any bytes decode as a screen layout record and encode back unchanged.
#include "core/storage/screenlayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using chronik::storage::ScreenLayoutRecord;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ScreenLayoutRecord r = ScreenLayoutRecord::decode(in);
    // Cut or zero-filled to kSize, the form in which encode must return the input.
    QByteArray fitted = in.left(ScreenLayoutRecord::kSize);
    fitted.append(QByteArray(ScreenLayoutRecord::kSize - fitted.size(), '\0'));
    // Beside the bytes, the decoded fields are compared: decoding the encoded record must give an
    // equal one by its own operator==.
    if (r.encode() != fitted || !(ScreenLayoutRecord::decode(r.encode()) == r)) {
        std::abort();
    }
    return 0;
}
