// Decodes any bytes as event records, checks that encoding what was decoded keeps every field, and
// runs the book readers on the bytes as a book file.
#include "core/storage/eventbook.h"

#include "fuzz_support.h"

#include <QFile>
#include <QTemporaryDir>

using namespace chronik::storage;
using namespace chronik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = inputBytes(data, size);
    forEachPart(bytes, EventRecord::kSize, [](const QByteArray& part) {
        const EventRecord e = EventRecord::decode(part);
        const EventLeading head = EventLeading::decode(part.constData(), part.size());
        // The short decoder reads the same bytes as the full one, so the fields they share must
        // agree, also for a short part at the end.
        check(head.Ereignis == e.Ereignis && head.Wann == e.Wann && head.Vorlauf == e.Vorlauf);
        check(e.Ereignis.size() <= 30 && e.Rubrik.size() <= 20 && e.Wann.size() <= 10);
        const QByteArray out = e.encode();
        check(out.size() == EventRecord::kSize);
        const EventRecord back = EventRecord::decode(out);
        // Beschreibung is compared only up to 10,000 characters, the length that survives
        // encoding; the other fields have to come back whole.
        check(back.Ereignis == e.Ereignis && back.Rubrik == e.Rubrik && back.Wo == e.Wo &&
              back.Termin == e.Termin && back.Wann == e.Wann && back.Vorlauf == e.Vorlauf &&
              back.Beschreibung == e.Beschreibung.left(10000));
    });

    static QTemporaryDir dir;
    const DataFolder folder(dir.path());
    writeInput(dir.path() + QStringLiteral("/Fuzz.was"), bytes);
    const BookSummary s = buch_einlesen(folder, QStringLiteral("Fuzz"), BookSummary());
    check(s.recordCount == bytes.size() / EventRecord::kSize);
    qint64 whole = 0, heads = 0;
    // The expression counts the record and is true for each one, which keeps the reader going to
    // the end.
    check(ereignisse_lesen(folder, QStringLiteral("Fuzz"), [&](qint64, const EventRecord&) {
              return ++whole > 0;
          }).ok());
    check(ereigniskoepfe_lesen(folder, QStringLiteral("Fuzz"), [&](qint64, const EventLeading&) {
              return ++heads > 0;
          }).ok());
    // The summary and both readers have to agree on the number of whole records; an incomplete one
    // at the end is not passed to either callback.
    check(whole == s.recordCount && heads == s.recordCount);
    check(QFile(dir.path() + QStringLiteral("/Fuzz.was")).size() == bytes.size());
    return 0;
}
