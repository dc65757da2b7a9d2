// Decodes any bytes as appointment records, checks that encoding what was decoded keeps every field
// and every reserved byte, and runs the readers on the bytes as Termin.trm.
#include "core/storage/appointments.h"

#include "fuzz_support.h"

#include <QFile>
#include <QTemporaryDir>

using namespace chronik::storage;
using namespace chronik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = inputBytes(data, size);
    forEachPart(bytes, AppointmentRecord::kSize, [](const QByteArray& part) {
        const AppointmentRecord a = AppointmentRecord::decode(part);
        check(a.FuerWen.size() <= 80 && a.Datum.size() <= 10 && a.Zeit.size() <= 10);
        const QByteArray out = a.encode();
        check(out.size() == AppointmentRecord::kSize);
        // Bytes 243 to 647, 670 to 703 and 712 to 743 belong to no decoded field. encode has to
        // take them over from raw, or a record read and saved would lose them.
        check(out.mid(243, 405) == a.raw.mid(243, 405) && out.mid(670, 34) == a.raw.mid(670, 34) &&
              out.mid(712, 32) == a.raw.mid(712, 32));
        const AppointmentRecord back = AppointmentRecord::decode(out);
        check(back.FuerWen == a.FuerWen && back.Termin == a.Termin && back.Hinweis == a.Hinweis &&
              back.Datum == a.Datum && back.Zeit == a.Zeit && back.Vorlauf == a.Vorlauf &&
              back.JedesJahr == a.JedesJahr);
    });

    // One directory serves all inputs of the process. writeInput truncates Termin.trm, so nothing
    // of a longer earlier input remains behind a shorter one.
    static QTemporaryDir dir;
    const DataFolder folder(dir.path());
    const QString path = dir.path() + QStringLiteral("/Termin.trm");
    writeInput(path, bytes);
    const AppointmentCount c = termine_zaehlen(folder);
    // The division drops an incomplete record at the end: two whole records and 10 more bytes
    // count as 2, although the decoding above also saw the short part.
    check(c.io.ok() && c.count == bytes.size() / AppointmentRecord::kSize);
    QList<AppointmentRecord> all;
    check(termine_lesen(folder, all).ok() && all.size() == c.count);
    if (c.count > 0) {
        AppointmentRecord last;
        // Records are numbered from 1 here, so c.count names the last one. With no record there is
        // no last element to compare, hence the condition.
        check(termin_lesen(folder, c.count, last).ok() && last.raw == all.last().raw);
    }
    check(QFile(path).size() == bytes.size());
    return 0;
}
