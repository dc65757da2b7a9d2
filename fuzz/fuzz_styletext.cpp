// Any bytes as Styledat.txt and Styledat1.txt read as one name without line end and leave the files
// as they were; a name read and written back reads the same.
#include "core/storage/appearance.h"
#include "core/storage/reminderoptions.h"

#include "fuzz_support.h"

#include <QTemporaryDir>

using namespace chronik::storage;
using namespace chronik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = inputBytes(data, size);
    static QTemporaryDir dir;
    const DataFolder folder(dir.path());
    const QString style = dir.path() + QStringLiteral("/Styledat.txt");
    const QString reminderStyle = dir.path() + QStringLiteral("/Styledat1.txt");
    writeInput(style, bytes);
    writeInput(reminderStyle, bytes);

    const QString name = styledat_lesen(folder);
    check(name == styledat1_lesen(folder));
    check(!name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n')) && name.size() <= 4096);
    QFile f(style);
    check(f.open(QIODevice::ReadOnly) && f.readAll() == bytes);
    f.close();

    check(styledat_speichern(folder, name).ok());
    check(styledat_lesen(folder) == name);
    return 0;
}
