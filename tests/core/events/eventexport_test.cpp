#include "core/events/eventexport.h"
#include "core/events/eventlist.h"
#include "events_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace chronik;
using chronik::eventstest::E;

namespace {

struct NameCase {
    const char* chosen;
    const char* written;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.chosen; }
};
class CsvName : public ::testing::TestWithParam<NameCase> {};
TEST_P(CsvName, AppendsTheLowerCaseSuffixUnlessPresent) {
    EXPECT_EQ(events::csvFileName(QString::fromUtf8(GetParam().chosen)), QString::fromUtf8(GetParam().written));
}
INSTANTIATE_TEST_SUITE_P(Cases, CsvName,
                         ::testing::Values(NameCase{"/tmp/liste", "/tmp/liste.csv"},
                                           NameCase{"/tmp/liste.csv", "/tmp/liste.csv"},
                                           NameCase{"/tmp/LISTE.CSV", "/tmp/LISTE.CSV.csv"},
                                           NameCase{"/tmp/a.csv.bak", "/tmp/a.csv.bak"},
                                           NameCase{"/tmp/x.Csv", "/tmp/x.Csv.csv"},
                                           NameCase{"/tmp/ordner.csv/liste", "/tmp/ordner.csv/liste"}));

TEST(Export, WritesColumnsOneToSevenTrimmedInWindows1252) {
    const QLocale de = eventstest::german();
    const QList<QStringList> rows{
        events::listRow(1, eventstest::record(E{"Büro", "Drucker", "Köln", "02.01.2024", 249.9}).leading(),
                        events::ListMode::WholeBook, de),
        events::listRow(2, eventstest::record(E{"Haus", "Dach", "Kiel", "03.01.2024", 0, 0, "05.01.2024", 2}).leading(),
                        events::ListMode::WholeBook, de),
        events::listRow(3, eventstest::record(E{"", "Lohn", "", "04.01.2024", 0, 1500}).leading(),
                        events::ListMode::WholeBook, de),
    };
    const QByteArray expected =
        "Ereignis#Rubrik#Wann#Wo#Betrag#Termin#Vorlauf#\r\n"
        "Drucker#B\xFCro#02.01.2024#K\xF6ln#-249,90 \x80#.  .#0 Tage#\r\n"
        "Dach#Haus#03.01.2024#Kiel##05.01.2024#2 Tage#\r\n"
        "Lohn##04.01.2024##1.500,00 \x80#.  .#0 Tage#\r\n";
    EXPECT_EQ(events::exportBytes(rows), expected);
    EXPECT_EQ(events::exportBytes({}), QByteArray("Ereignis#Rubrik#Wann#Wo#Betrag#Termin#Vorlauf#\r\n"));
}

TEST(Export, WritesTheWholeFileOrReportsWhy) {
    test::TempDataFolder dir;
    const QString path = dir.filePath(QStringLiteral("liste.csv"));
    dir.write(QStringLiteral("liste.csv"), QByteArray("alt"));
    ASSERT_TRUE(events::writeExport(path, QByteArray("neu\r\n")));
    EXPECT_EQ(dir.read(QStringLiteral("liste.csv")), QByteArray("neu\r\n"));
    const storage::IoResult failed = events::writeExport(dir.filePath(QStringLiteral("fehlt/liste.csv")), "x");
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.reason().isEmpty());
}

} // namespace
