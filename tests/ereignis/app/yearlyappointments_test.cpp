// Yearly appointments on the data screen and in the appointment list: the "Datum" cell keeps its
// stored text and is highlighted on exactly the days the reminder program shows the appointment.
#include "core/reminder/duescan.h"
#include "core/storage/appearance.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/app/frame_support.h"
#include "ui/widgets/filtergrid.h"

#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::test;

namespace {

const QString kBook = QStringLiteral("Haus");

void addYearly(const TempDataFolder& data, const char* termin, const char* datum, int vorlauf,
               int jedesJahr) {
    storage::AppointmentRecord rec;
    rec.Datum = QString::fromLatin1(datum);
    rec.Zeit = QStringLiteral("  :  ");
    rec.FuerWen = QStringLiteral("Oma");
    rec.Termin = QString::fromUtf8(termin);
    rec.Vorlauf = vorlauf;
    rec.JedesJahr = jedesJahr;
    ASSERT_TRUE(storage::termin_einfuegen(data.folder(), rec).ok());
}

QColor cellBackground(ui::FilterGrid& grid, int col, int row) {
    QImage img(120, 24, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    grid.paintCell(p, QRect(0, 0, 120, 24), col, row, ui::CellState{});
    p.end();
    return img.pixelColor(2, 12);
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

TEST(EreignisYearlyAppointments, TheDataScreenHighlightsWhatTheReminderProgramShows) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    h.platform().setToday(QDate(2027, 2, 28));
    writeOptions(h.data(), kBook);
    addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
    writeOwner(h.data(), kBook, 2, 1);
    addYearly(h.data(), "Sommerfest", "21.02.2020", 0, 1);   // a week ago: over for this year
    addYearly(h.data(), "Schalttag", "29.02.2024", 0, 1);    // today, the last day of February
    addYearly(h.data(), "Hochzeitstag", "05.03.2021", 7, 1); // in five days, a week's lead
    addYearly(h.data(), "Erstes Jahr", "05.03.2028", 7, 1);  // its first year still ahead
    addYearly(h.data(), "Vorbei", "01.01.2027", 0, 0);       // not yearly, in the past
    addYearly(h.data(), "Morgen", "01.03.2027", 5, 0);       // not yearly, tomorrow
    storage::AppearanceSettings flat;
    flat.HauptDaten3D = 0;
    ASSERT_TRUE(storage::farben_speichern(h.data().folder(), flat).ok());
    ASSERT_TRUE(h.start());

    ereignis::DataScreen& ds = *h.app().mainWindow()->dataScreen();
    QTest::mouseClick(ds.button(2), Qt::LeftButton);
    ui::FilterGrid& ag = *ds.appointmentGrid();
    const QColor highlight(192, 212, 218); // AbgelaufenFarbe 14341568

    QSet<QString> dueInWeckling;
    for (const reminder::DueEntry& e :
         reminder::scanAppointments(h.data().folder(), QDate(2027, 2, 28)).due) {
        dueInWeckling.insert(e.terminBei);
    }
    // "Morgen" is due in its lead days too; an appointment that is not yearly keeps the lists' own
    // rule, highlighted from its date on.
    EXPECT_EQ(dueInWeckling, (QSet<QString>{"Schalttag", "Hochzeitstag", "Morgen"}));

    struct Row {
        const char* datum;
        const char* termin;
        bool highlighted;
    };
    // File order is date order; each "Datum" cell keeps the stored text.
    const Row rows[] = {{"21.02.2020", "Sommerfest", false}, {"05.03.2021", "Hochzeitstag", true},
                        {"29.02.2024", "Schalttag", true},   {"01.01.2027", "Vorbei", true},
                        {"01.03.2027", "Morgen", false},     {"05.03.2028", "Erstes Jahr", false}};
    ASSERT_EQ(ag.grid().rowCount(), 7);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].termin);
        EXPECT_EQ(ag.grid().cell(1, i + 1), QString::fromLatin1(rows[i].datum));
        EXPECT_EQ(ag.grid().cell(5, i + 1).trimmed(), QString::fromUtf8(rows[i].termin));
        EXPECT_EQ(near(cellBackground(ag, 1, i + 1), highlight), rows[i].highlighted);
    }
}

} // namespace
