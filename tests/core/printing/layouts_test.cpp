// The four print layouts on the recording canvas with fixed metrics: body 8 pt = 11 px, height 15,
// 6 px a character; bold 8 pt height 16, 7 px a character; title 11 pt = 15 px, height 20, 9 px a
// character.
#include "core/printing/layouts.h"

#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/printersettings.h"
#include "support/datafolder_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace chronik::printing {
namespace {

using storage::PrintJob;

// Names the book file that SetUp creates and addEvent writes to. Most tests also use "Haus" as a
// category, but that one is the Rubrik argument and has nothing to do with this constant.
const QString kBook = QStringLiteral("Haus");

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.owner.Vorname = QStringLiteral("Anna");
        ctx.owner.Name = QStringLiteral("Berg");
        ctx.book = kBook;
        // Fixed, because the layouts print this day as "03.05.2024" and the expected texts contain
        // it.
        ctx.today = QDate(2024, 5, 3);
        ctx.locale = QLocale(QLocale::German, QLocale::Germany);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its book.
        ASSERT_TRUE(storage::buchdatei_anlegen(data.folder(), kBook));
    }

    // Takes the block of a default-constructed PrinterSettings and replaces ctx.block as a whole.
    // Fields such as LinkerRand or AnzahlZeilen must therefore be set after this call, or they are
    // lost.
    void useBlock(PrintJob job) { ctx.block = storage::PrinterSettings().block(job); }

    // Wo and Wann are the same for every record. The default for termin is the blank date mask,
    // which the list prints as "Nein"; a real date there turns the column into "Ja". The ASSERT
    // below only leaves this helper, so the calling test goes on after a failed insert.
    void addEvent(const QString& ereignis, const QString& rubrik, const QString& beschreibung = QString(),
                  double ausgaben = 0, double einnahmen = 0,
                  const QString& termin = QStringLiteral("  .  .    ")) {
        storage::EventRecord r;
        r.Ereignis = ereignis;
        r.Rubrik = rubrik;
        r.Wo = QStringLiteral("Kiel");
        r.Wann = QStringLiteral("01.02.2024");
        r.Termin = termin;
        r.Ausgaben = ausgaben;
        r.Einnahmen = einnahmen;
        r.Beschreibung = beschreibung;
        ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), kBook, r));
    }

    // Prints into a fresh PageList on every call, so page numbers start at 1 again. std::nullopt
    // asks for the whole book, a value for one category.
    QList<Page> events(const std::optional<QString>& category) {
        PageList sink(metrics);
        // EXPECT, because an ASSERT returns without a value and can't be used in a function that
        // has a result.
        EXPECT_TRUE(printEvents(sink, ctx, data.folder(), category));
        return sink.takePages();
    }

    test::TempDataFolder data;
    FixedMetrics metrics;
    JobContext ctx;
};

// The operations of a page drawing text (trailing blanks kept), as "x,y:text" (R for right-aligned).
QStringList texts(const Page& page) {
    QStringList out;
    for (const PageOp& op : page.ops) {
        if (op.kind == PageOp::Text) {
            // The text goes in last: a later arg() would also replace place markers such as "%1"
            // that happen to be in the text.
            out << QStringLiteral("%1,%2:%3").arg(op.x).arg(op.y).arg(op.text);
        } else if (op.kind == PageOp::TextRight) {
            out << QStringLiteral("R%1,%2:%3").arg(op.x).arg(op.y).arg(op.text);
        }
    }
    return out;
}

// How many texts of the page lie at x (left-aligned).
int textsAt(const Page& page, int x) {
    int n = 0;
    for (const PageOp& op : page.ops) {
        // The comparison adds 1 for a match and 0 otherwise. Right-aligned texts at the same x
        // don't count.
        n += op.kind == PageOp::Text && op.x == x;
    }
    return n;
}

// The lowest pixel any operation of the page reaches.
int lowest(const Page& page, const TextMetrics& m) {
    int bottom = 0;
    for (const PageOp& op : page.ops) {
        // A text operation is measured from its top y and the height of its font. QRect::bottom()
        // is the last row inside the rectangle, so 1 is added to get the edge below it: the
        // separator QRect(0, 183, 816, 1) gives 184. A result of 960 thus means that row 959 is
        // the last one used.
        const int b = (op.kind == PageOp::Text || op.kind == PageOp::TextRight) ? op.y + m.textHeight(op.font)
                                                                                : op.rect.bottom() + 1;
        bottom = std::max(bottom, b);
    }
    return bottom;
}

// Pins the full drawing order of a page with one record: band, header texts, record, separator.
// The expected strings keep the padding blanks, so a changed field width fails as well.
TEST_F(LayoutTest, WholeBookHeaderAndRecordLine) {
    useBlock(PrintJob::Datendatei);
    // The 12.5 under Ausgaben is expected with a minus sign, the 3 under Einnahmen without one.
    addEvent(QStringLiteral("Dach"), QStringLiteral("Haus"), QString(), 12.5, 3);
    const QList<Page> pages = events(std::nullopt);
    ASSERT_EQ(pages.size(), 1);
    const QStringList t = texts(pages[0]);
    // Title centred: 17 characters of 9 px = 153, (816 - 153) / 2 = 331.5 -> 332.
    const QStringList header = {
        QStringLiteral("332,26:Datendatei gesamt"), QStringLiteral("16,106:Ereignis"),
        QStringLiteral("156,106:Rubrik"),           QStringLiteral("296,106:Ereignis Ort"),
        QStringLiteral("456,106:Ereignis Datum"),   QStringLiteral("R616,106:Kosten"),
        QStringLiteral("656,106:Erinnern"),         QStringLiteral("741,106:Wann"),
        QStringLiteral("720,70:Seite 1"),           QStringLiteral("8,50:Ereignisbuch von"),
        QStringLiteral("120,50:: Anna Berg"),       QStringLiteral("8,70:Erstellt am"),
        QStringLiteral("120,70:: 03.05.2024"),
    };
    // Thirteen texts make up the header; the tests for empty lists rely on the same number.
    EXPECT_EQ(t.mid(0, header.size()), header);
    // The record at y = 106 + 15 + 20; both amounts on top of each other; no reminder: "Nein" and the
    // blank mask; then "Beschreibung:" one line (Z + h = 21) below.
    const QStringList record = {
        QStringLiteral("6,141:Dach                          "),
        QStringLiteral("146,141:Haus                          "),
        QStringLiteral("286,141:Kiel                          "),
        QStringLiteral("466,141:01.02.2024"),
        QStringLiteral("R626,141:  -12,50 €"),
        QStringLiteral("R626,141:    3,00 €"),
        QStringLiteral("666,141:Nein      "),
        QStringLiteral("726,141:  .  .    "),
        QStringLiteral("6,162:Beschreibung:"),
    };
    // Compares everything after the header, so an additional text at the end would fail too.
    EXPECT_EQ(t.mid(header.size()), record);
    // The band from 90 to 130 across the page, filled and framed; the separator below the record.
    ASSERT_GE(pages[0].ops.size(), 2);
    // texts() leaves rectangles out, so they are checked on the operations themselves. The fill
    // has to come before the frame, which it would otherwise paint over.
    EXPECT_EQ(pages[0].ops[0].kind, PageOp::FillRect);
    EXPECT_EQ(pages[0].ops[0].rect, QRect(0, 90, 816, 40));
    EXPECT_EQ(pages[0].ops[0].colour, 0xE9E7E0u);
    EXPECT_EQ(pages[0].ops[1].kind, PageOp::FrameRect);
    EXPECT_EQ(pages[0].ops[1].rect, QRect(0, 90, 816, 40));
    EXPECT_EQ(pages[0].ops.last().kind, PageOp::FillRect);
    // One step of 21 px below "Beschreibung:": 162 + 21 = 183.
    EXPECT_EQ(pages[0].ops.last().rect, QRect(0, 183, 816, 1));
}

TEST_F(LayoutTest, ReminderSetPrintsJaAndTheDate) {
    useBlock(PrintJob::Rubrik);
    addEvent(QStringLiteral("Arzt"), QStringLiteral("Haus"), QString(), 0, 0, QStringLiteral("09.09.2024"));
    const QStringList t = texts(events(QStringLiteral("Haus"))[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("666,141:Ja        "))) << t.join('\n').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("726,141:09.09.2024")));
    // 15 characters of 9 px are 135, and (816 - 135) / 2 = 340.5 is expected as 340, while 331.5
    // became 332 in the whole-book title. Halves go to the even neighbour, so a plain round-up
    // would break this title.
    EXPECT_EQ(t.first(), QStringLiteral("340,26:Rubrik > Haus <"));
}

// Two limits end a page, the line count L and the bottom line at 960, and whichever is reached
// first decides. The cases let each of them win.
TEST_F(LayoutTest, PagesHoldAtMostLRecordsAndNothingPassesTheBottomLine) {
    struct Case {
        bool whole;
        int lines;   // L
        int spacing; // Z
        QString description;
        // Records expected on each page; every list adds up to the 40 records inserted, so a lost
        // or doubled record shows up here.
        QList<int> perPage;
    };
    // A record without description takes 52 px with Z = 1: 16 fit between 141 and 960.
    const QString oneLine = QStringLiteral("Kurz");
    // With L = 5 and two lines per record, the count runs 2, 4, 6: the page ends once L is
    // reached, not before it would be passed, which gives 3 records and not 2. The round brackets
    // in QList<int>(40, 1) matter, as they make forty entries of 1, where braces would make the
    // two entries 40 and 1.
    const QList<Case> cases = {
        {true, 25, 1, QString(), {16, 16, 8}},
        {true, 5, 1, QString(), {5, 5, 5, 5, 5, 5, 5, 5}},
        // Whole book: a description line counts as a line (2 per record); category: records only.
        {true, 5, 1, oneLine, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1}},
        {false, 5, 1, oneLine, {5, 5, 5, 5, 5, 5, 5, 5}},
        // L below 1 counts as 1.
        {false, 0, 1, QString(), QList<int>(40, 1)},
        // The category default (L = 55) would pass the page: the bottom line breaks first.
        {false, 55, 1, QString(), {16, 16, 8}},
    };
    for (const Case& c : cases) {
        // The book's descriptions per case: rewrite it.
        ASSERT_TRUE(storage::buchdatei_anlegen(data.folder(), kBook));
        for (int i = 0; i < 40; ++i) {
            // Stored with blanks around it, while the category cases below ask for "Haus": the
            // match has to ignore them.
            addEvent(QStringLiteral("E%1").arg(i), QStringLiteral(" Haus "), c.description);
        }
        // Has to come before the two assignments, since it overwrites the whole block.
        useBlock(c.whole ? PrintJob::Datendatei : PrintJob::Rubrik);
        ctx.block.AnzahlZeilen = c.lines;
        ctx.block.Zeilenabstand = c.spacing;
        // The optional is spelled out because std::nullopt and a plain QString have no common type
        // for the conditional operator.
        const QList<Page> pages =
            events(c.whole ? std::nullopt : std::optional<QString>(QStringLiteral("Haus")));
        QList<int> perPage;
        for (const Page& p : pages) {
            // None of the column heads starts at 666, so the header adds nothing to the count.
            perPage << textsAt(p, 666); // one "Nein" per record
            EXPECT_LE(lowest(p, metrics), 960) << "case L=" << c.lines;
        }
        EXPECT_EQ(perPage, c.perPage) << "whole=" << c.whole << " L=" << c.lines;
        // Every page after the first starts with its header, numbered.
        for (int p = 0; p < pages.size(); ++p) {
            EXPECT_TRUE(texts(pages[p]).contains(QStringLiteral("720,70:Seite %1").arg(p + 1)));
        }
    }
}

TEST_F(LayoutTest, CategoryWithoutRecordsGivesOneHeaderPage) {
    useBlock(PrintJob::Rubrik);
    addEvent(QStringLiteral("Dach"), QStringLiteral("Haus"));
    addEvent(QStringLiteral("Brot"), QStringLiteral("haus")); // letter case ignored: listed
    const QList<Page> pages = events(QStringLiteral("Garten"));
    ASSERT_EQ(pages.size(), 1);
    const QStringList t = texts(pages[0]);
    EXPECT_EQ(t.size(), 13);
    EXPECT_EQ(textsAt(pages[0], 666), 0);
    // " Haus" matches "Haus" and "haus".
    const QList<Page> haus = events(QStringLiteral(" Haus"));
    EXPECT_EQ(textsAt(haus[0], 666), 2);
}

// A book that doesn't exist isn't an error for printEvents: events() still expects true, and the
// result looks like that of an empty list.
TEST_F(LayoutTest, MissingBookGivesTheHeaderPage) {
    useBlock(PrintJob::Datendatei);
    ctx.book = QStringLiteral("Fehlt");
    const QList<Page> pages = events(std::nullopt);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(texts(pages[0]).size(), 13);
}

TEST_F(LayoutTest, DescriptionLinesInTheList) {
    useBlock(PrintJob::Datendatei);
    // The margin enters twice, once in x0 and once as M, so the description starts at 6 + 2 * 4 =
    // 14. With margin 0 it was 6 in the whole-book test.
    ctx.block.LinkerRand = 4;
    addEvent(QStringLiteral("Dach"), QStringLiteral("Haus"), QStringLiteral("erste Zeile\r\nzweite Zeile"));
    const QStringList t = texts(events(std::nullopt)[0]);
    // x0 = 96 + 4 - 90 = 10; the description at M + x0 = 14, lines (Z - 5) + h = 16 apart.
    EXPECT_TRUE(t.contains(QStringLiteral("14,162:Beschreibung:")));
    EXPECT_TRUE(t.contains(QStringLiteral("14,183:erste Zeile")));
    // "\r\n" counts as one line break; an empty line in between would push this text down by
    // another 16 px.
    EXPECT_TRUE(t.contains(QStringLiteral("14,199:zweite Zeile")));
}

TEST_F(LayoutTest, SingleRecordLayout) {
    useBlock(PrintJob::Datensatz);
    addEvent(QStringLiteral("Dach"), QStringLiteral("Haus"), QStringLiteral("Ziegel neu"), 12.5, 3);
    PageList sink(metrics);
    ASSERT_TRUE(printRecord(sink, ctx, data.folder(), 1));
    ASSERT_EQ(sink.pages().size(), 1);
    const QStringList t = texts(sink.pages()[0]);
    // h = 16 (owner line, bold 8 pt); x0 = 96 - 85 = 11; ":" at x0 + 8 + 190, value at x0 + 8 + 230.
    // 15 characters of 9 px = 135: (816 - 135) / 2 = 340.5 -> 340.
    EXPECT_EQ(t[0], QStringLiteral("340,26:Datensatz Nr. 1"));
    // 26 characters of 7 px = 182: (816 - 182) / 2 = 317.
    EXPECT_EQ(t[1], QStringLiteral("317,87:Ereignisbuch von Anna Berg"));
    const QStringList rest = {
        QStringLiteral("720,60:Seite 1"),
        QStringLiteral("8,40:Ereignisbuch:"),
        QStringLiteral("90,40:Haus.was"),
        QStringLiteral("8,60:Erstellt am:"),
        QStringLiteral("90,60:03.05.2024"),
        QStringLiteral("11,114:Ereignis"),
        QStringLiteral("209,114::"),
        QStringLiteral("249,114:Dach                          "),
        QStringLiteral("11,130:Rubrik"),
        QStringLiteral("209,130::"),
        QStringLiteral("249,130:Haus                          "),
        QStringLiteral("11,146:Wo fand das Ereignis statt"),
        QStringLiteral("209,146::"),
        QStringLiteral("249,146:Kiel                          "),
        QStringLiteral("11,162:Wann fand das Ereignis statt"),
        QStringLiteral("209,162::"),
        QStringLiteral("249,162:01.02.2024                    "),
        QStringLiteral("11,178:Welche Kosten fielen an"),
        QStringLiteral("209,178::"),
        QStringLiteral("249,178:    -12,50 €"),
        QStringLiteral("249,178:      3,00 €"),
        QStringLiteral("11,194:An das Ereignis erinnern"),
        QStringLiteral("209,194::"),
        QStringLiteral("249,194:Nein      "),
        QStringLiteral("11,210:Beschreibung"),
        QStringLiteral("209,210::"),
        QStringLiteral("11,226:Ziegel neu"),
    };
    EXPECT_EQ(t.mid(2), rest);
    // The band from 80 to 110; the first line starts 4 pixels below it.
    EXPECT_EQ(sink.pages()[0].ops[0].rect, QRect(0, 80, 816, 30));
}

// Builds a text of exactly 10000 characters that can't fit on one page, then adds up what the
// pages show.
TEST_F(LayoutTest, LongDescriptionContinuesOnFurtherPages) {
    useBlock(PrintJob::Datensatz);
    QString text;
    while (text.size() < 10000) {
        text += QStringLiteral("Wort%1 ").arg(text.size() % 97);
    }
    // The ten x have no blank between them and mark the end of the text, so losing the last line
    // would make the sum too small.
    text = text.left(9990) + QString(10, QChar('x'));
    addEvent(QStringLiteral("Dach"), QStringLiteral("Haus"), text);
    PageList sink(metrics);
    ASSERT_TRUE(printRecord(sink, ctx, data.folder(), 1));
    const QList<Page>& pages = sink.pages();
    ASSERT_GE(pages.size(), 2);
    int chars = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList t = texts(pages[p]);
        EXPECT_TRUE(t.contains(QStringLiteral("720,60:Seite %1").arg(p + 1)));
        EXPECT_TRUE(t.contains(QStringLiteral("340,26:Datensatz Nr. 1")));
        EXPECT_LE(lowest(pages[p], metrics), 960);
        for (const PageOp& op : pages[p].ops) {
            // On the first page the description starts at 225, below the captions that share x =
            // 11. Later pages have no field rows, so it starts 112 px higher, at 113.
            if (op.kind == PageOp::Text && op.x == 11 && op.y >= 225 - (p == 0 ? 0 : 112)) {
                chars += op.text.size() + 1; // the blank the line ended at
            }
        }
    }
    // Every character of the description is on some page (one blank dropped per line).
    EXPECT_GE(chars, 10000);
}

// Texts wider than their column are cut to it with "…" (6 px a character here): the event name
// to 134 px, the place to 174 px; texts that fit (the category's 20 characters) keep their padding.
TEST_F(LayoutTest, ListColumnsAreCutToTheirWidthWithAnEllipsis) {
    useBlock(PrintJob::Datendatei);
    const QString w30(30, QChar('W'));
    storage::EventRecord r;
    r.Ereignis = w30;
    r.Rubrik = QStringLiteral("Haus und Hof mit großem Garten");
    r.Wo = QStringLiteral("Ölmühle an der Straße nach Süd");
    r.Wann = QStringLiteral("01.02.2024");
    ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), kBook, r));
    addEvent(QStringLiteral("Dach"), QStringLiteral("Haus"));
    const QList<Page> pages = events(std::nullopt);
    const QStringList t = texts(pages[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("6,141:WWWWWWWWWWWWWWWWWWWWW…"))) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("146,141:Haus und Hof mit gro          ")));
    EXPECT_TRUE(t.contains(QStringLiteral("286,141:Ölmühle an der Straße nach S…")))
        << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("6,193:Dach                          ")));
    for (const PageOp& op : pages[0].ops) {
        if (op.kind == PageOp::Text && op.y == 141 && op.x < 466) {
            const int room = op.x == 286 ? 174 : 134;
            EXPECT_LE(metrics.textWidth(op.font, op.text.trimmed()), room) << op.text.toStdString();
        }
    }

    // The appointments: for whom to 154 px, the appointment to 144 px (the note's 25 characters fit).
    useBlock(PrintJob::Termine);
    storage::AppointmentRecord a;
    a.Datum = QStringLiteral("07.05.2024");
    a.Hinweis = QString(25, QChar('h'));
    a.FuerWen = QString(30, QChar('f'));
    a.Termin = QString(30, QChar('t'));
    ASSERT_TRUE(storage::termin_einfuegen(data.folder(), a));
    PageList sink(metrics);
    ASSERT_TRUE(printAppointments(sink, ctx, data.folder()));
    const QStringList ta = texts(sink.pages()[0]);
    EXPECT_TRUE(ta.contains(QStringLiteral("140,107:") + QString(25, QChar('h'))))
        << ta.join(u'|').toStdString();
    EXPECT_TRUE(ta.contains(QStringLiteral("360,107:") + QString(24, QChar('f')) + QStringLiteral("…")));
    EXPECT_TRUE(ta.contains(QStringLiteral("520,107:") + QString(23, QChar('t')) + QStringLiteral("…")));
}

// Needs no folder or book, hence no fixture.
TEST(WrapDescription, BreaksAtLineEndsBlanksAndTheBoxEdge) {
    FixedMetrics m;
    const PrintFont f = wrapFont(); // 6 px a character
    struct Case {
        QString text;
        // In pixels: at 6 px a character, 60 holds ten characters and 30 holds five.
        int width;
        QStringList lines;
    };
    // A line may fill the width exactly, as "abcde" does with 30, and the blank after it is
    // dropped. Words longer than the box are cut at its edge. An empty text gives no line at all,
    // but an empty line between two breaks is kept. Even a width of 1 takes one character per
    // line, without which wrapping would never advance.
    const QList<Case> cases = {
        {QString(), 60, {}},
        {QStringLiteral("eins zwei drei"), 60, {QStringLiteral("eins zwei"), QStringLiteral("drei")}},
        {QStringLiteral("eins\r\nzwei"), 600, {QStringLiteral("eins"), QStringLiteral("zwei")}},
        {QStringLiteral("eins\r\n\r\nzwei"),
         600,
         {QStringLiteral("eins"), QString(), QStringLiteral("zwei")}},
        {QStringLiteral("abcdefghijklmn"),
         30,
         {QStringLiteral("abcde"), QStringLiteral("fghij"), QStringLiteral("klmn")}},
        {QStringLiteral("ab abcdefghijk"),
         30,
         {QStringLiteral("ab"), QStringLiteral("abcde"), QStringLiteral("fghij"), QStringLiteral("k")}},
        {QStringLiteral("abcde fgh"), 30, {QStringLiteral("abcde"), QStringLiteral("fgh")}},
        {QStringLiteral("x"), 1, {QStringLiteral("x")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapDescription(c.text, m, f, c.width), c.lines) << c.text.toStdString();
    }
    storage::PrinterBlock b;
    b.BreiteBeschreibung = 80;
    b.LinkerRand = 3;
    // BreiteBeschreibung counts twice and the left margin is taken off: 643 + 2 * 80 - 3 = 800.
    EXPECT_EQ(wrapWidth(b), 643 + 160 - 3);
    EXPECT_EQ(f.pixelSize(), 11);
    EXPECT_EQ((PrintFont{QStringLiteral("Tahoma"), 11, true}.pixelSize()), 15);
}

TEST_F(LayoutTest, AppointmentLayout) {
    useBlock(PrintJob::Termine); // M = 2, Z = 0, L = 55
    storage::AppointmentRecord a;
    a.Datum = QStringLiteral("07.05.2024");
    // The leading blank is stored, but the list is expected to print "9:30" without it.
    a.Zeit = QStringLiteral(" 9:30");
    a.Hinweis = QStringLiteral("Zahnarzt");
    a.FuerWen = QStringLiteral("Anna");
    a.Termin = QStringLiteral("Kontrolle");
    a.Vorlauf = 3;
    // Sixty is more than L = 55, so a page that ignored the bottom line would hold 55 and the next
    // one 5.
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(storage::termin_einfuegen(data.folder(), a));
    }
    PageList sink(metrics);
    ASSERT_TRUE(printAppointments(sink, ctx, data.folder()));
    const QList<Page>& pages = sink.pages();
    const QStringList t = texts(pages[0]);
    // x0 = 96 + 2 - 90 = 8; xh = x0 + 10 + 2 = 20; h = 20; heads at 26 + 20 + 23 = 69.
    const QStringList header = {
        QStringLiteral("304,26:Termine Gesamtübersicht"), // 23 x 9 = 207 -> 304.5 -> 304
        QStringLiteral("20,69:Datum"),
        QStringLiteral("105,69:Zeit"),
        QStringLiteral("185,69:Hinweis"),
        QStringLiteral("405,69:Für wen"),
        QStringLiteral("565,69:Termin"),
        QStringLiteral("695,69:Vorlauf"),
        QStringLiteral("720,40:Seite 1"),
        QStringLiteral("8,40:Erstellt am:"),
        QStringLiteral("100,40:03.05.2024"),
    };
    EXPECT_EQ(t.mid(0, header.size()), header);
    // First record: y = 69 + 20 + 18 = 107; xa = x0 + M = 10.
    const QStringList record = {
        QStringLiteral("10,107:07.05.2024"),
        QStringLiteral("90,107:9:30"),
        QStringLiteral("140,107:Zahnarzt                 "),
        QStringLiteral("360,107:Anna                          "),
        QStringLiteral("520,107:Kontrolle                     "),
        QStringLiteral("670,107:     3 Tage"),
    };
    // Limited to one record, because the other 46 of this page follow.
    EXPECT_EQ(t.mid(header.size(), record.size()), record);
    EXPECT_EQ(pages[0].ops[0].rect, QRect(0, 60, 816, 30));
    // 18 px a line from 107: the last that fits starts at 935 (47 lines), before L = 55.
    EXPECT_EQ(pages.size(), 2);
    EXPECT_EQ(textsAt(pages[0], 670), 47);
    EXPECT_EQ(textsAt(pages[1], 670), 13);
    for (const Page& p : pages) {
        EXPECT_LE(lowest(p, metrics), 960);
    }
}

// Drucker.drk's values have no limits. Each value, the smallest and largest an int holds among them,
// moves the texts its way (a margin right or left, a spacing down or up, a size up) however far, and
// never wraps round to the other side; all three jobs lay out with it.
TEST_F(LayoutTest, SettingsWithoutLimitsMoveTheTextsTheirWayAndNeverWrapRound) {
    const QString description = QStringLiteral("Zaun ").repeated(30).trimmed(); // 149 x 6 px
    for (int i = 1; i <= 3; ++i) {
        addEvent(QStringLiteral("E%1").arg(i), QStringLiteral("Haus"), description);
    }
    storage::AppointmentRecord a;
    a.Datum = QStringLiteral("07.05.2024");
    ASSERT_TRUE(storage::termin_einfuegen(data.folder(), a));
    a.Datum = QStringLiteral("08.05.2024");
    ASSERT_TRUE(storage::termin_einfuegen(data.folder(), a));

    struct Run {
        QList<Page> record, list, appointments;
        // The first text of pages that reads text (or starts with it).
        const PageOp* op(const QList<Page>& pages, const QString& text, bool start = false) const {
            for (const Page& p : pages) {
                for (const PageOp& o : p.ops) {
                    if (o.kind == PageOp::Text && (start ? o.text.startsWith(text) : o.text == text)) {
                        return &o;
                    }
                }
            }
            return nullptr;
        }
        // The record's description lines: the texts that are part of the description.
        QList<const PageOp*> descriptionLines() const {
            QList<const PageOp*> out;
            for (const Page& p : record) {
                for (const PageOp& o : p.ops) {
                    if (o.kind == PageOp::Text && !o.text.isEmpty() && description.contains(o.text)) {
                        out.append(&o);
                    }
                }
            }
            return out;
        }
        QString description;
    };
    const auto run = [&](const storage::PrinterBlock& block) {
        ctx.block = block;
        Run r;
        r.description = description;
        PageList record(metrics), list(metrics), appointments(metrics);
        EXPECT_TRUE(printRecord(record, ctx, data.folder(), 1));
        EXPECT_TRUE(printEvents(list, ctx, data.folder(), std::nullopt));
        EXPECT_TRUE(printAppointments(appointments, ctx, data.folder()));
        r.record = record.takePages();
        r.list = list.takePages();
        r.appointments = appointments.takePages();
        EXPECT_FALSE(r.record.isEmpty());
        EXPECT_FALSE(r.list.isEmpty());
        EXPECT_FALSE(r.appointments.isEmpty());
        return r;
    };
    const auto sign = [](qint64 v) { return (v > 0) - (v < 0); };
    using Field = std::int32_t storage::PrinterBlock::*;
    struct Case {
        const char* name;
        Field field;
        std::function<void(const Run& at, const Run& atZero, qint64 value)> check;
    };
    const Case cases[] = {
        {"LinkerRand", &storage::PrinterBlock::LinkerRand,
         [&](const Run& r, const Run& zero, qint64 v) {
             // The record's labels and description, the list's column heads and descriptions, the
             // appointments' heads and rows.
             struct Anchor {
                 const QList<Page> Run::*pages;
                 QString text;
                 bool start; // a text starting with it: a description line, an appointment's date
             };
             const Anchor anchors[] = {
                 {&Run::record, QStringLiteral("Ereignis"), false},
                 {&Run::record, QStringLiteral("Z"), true},
                 {&Run::list, QStringLiteral("Ereignis"), false},
                 {&Run::list, QStringLiteral("Beschreibung:"), false},
                 {&Run::appointments, QStringLiteral("Datum"), false},
                 {&Run::appointments, QStringLiteral("07.05"), true},
             };
             for (const auto& [pages, text, start] : anchors) {
                 const PageOp* moved = r.op(r.*pages, text, start);
                 const PageOp* still = zero.op(zero.*pages, text, start);
                 ASSERT_TRUE(moved && still) << text.toStdString();
                 EXPECT_EQ(sign(qint64(moved->x) - still->x), sign(v))
                     << text.toStdString() << " at " << moved->x;
             }
         }},
        {"Zeilenabstand", &storage::PrinterBlock::Zeilenabstand,
         [&](const Run& r, const Run&, qint64 v) {
             // The record's lines follow each other down for a spacing above -h (16 px), up below it.
             const int direction = sign(v + 16);
             int last = 0;
             bool first = true;
             for (const QString& label : {QStringLiteral("Ereignis"), QStringLiteral("Rubrik"),
                                          QStringLiteral("Wo fand das Ereignis statt"),
                                          QStringLiteral("Wann fand das Ereignis statt")}) {
                 const PageOp* o = r.op(r.record, label);
                 ASSERT_TRUE(o) << label.toStdString();
                 if (!first) {
                     EXPECT_NE(sign(qint64(o->y) - last), -direction)
                         << label.toStdString() << " at " << o->y;
                 }
                 last = o->y;
                 first = false;
             }
         }},
        {"Zeichengroesse", &storage::PrinterBlock::Zeichengroesse,
         [&](const Run& r, const Run&, qint64 v) {
             // The title is never smaller than the body, and the ":" stands right of its label for a
             // size above -190.
             const PageOp* title = r.op(r.record, QStringLiteral("Datensatz Nr. 1"));
             const PageOp* label = r.op(r.record, QStringLiteral("Ereignis"));
             const PageOp* colon = r.op(r.record, QStringLiteral(":"));
             ASSERT_TRUE(title && label && colon);
             EXPECT_GE(title->font.pixelSize(), label->font.pixelSize());
             EXPECT_NE(sign(qint64(colon->x) - label->x), -sign(v + 190)) << colon->x << " " << label->x;
         }},
        {"BreiteBeschreibung", &storage::PrinterBlock::BreiteBeschreibung,
         [&](const Run& r, const Run&, qint64 v) {
             // The widest box takes the description on one line, the narrowest one character a line.
             const QList<const PageOp*> lines = r.descriptionLines();
             ASSERT_FALSE(lines.isEmpty());
             if (v == std::numeric_limits<int>::max()) {
                 ASSERT_EQ(lines.size(), 1);
                 EXPECT_EQ(lines[0]->text, description);
             } else if (v == std::numeric_limits<int>::min()) {
                 for (const PageOp* o : lines) {
                     EXPECT_EQ(o->text.size(), 1) << o->text.toStdString();
                 }
             } else {
                 EXPECT_EQ(lines.size(), 2); // 894 px in a box of 643 + 2 x B - M
             }
         }},
        {"AnzahlZeilen", &storage::PrinterBlock::AnzahlZeilen,
         [&](const Run& r, const Run&, qint64 v) {
             // One record a page for a count of 1 or less; all three on one page for the largest.
             EXPECT_EQ(r.list.size(), v > 0 ? 1 : 3);
         }},
    };
    const storage::PrinterBlock defaults = storage::PrinterSettings().block(PrintJob::Datendatei);
    for (const Case& c : cases) {
        storage::PrinterBlock zeroBlock = defaults;
        zeroBlock.*c.field = 0;
        const Run zero = run(zeroBlock);
        for (const std::int32_t v :
             {std::numeric_limits<std::int32_t>::min(), -1, 0, std::numeric_limits<std::int32_t>::max()}) {
            SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(v));
            storage::PrinterBlock block = defaults;
            block.*c.field = v;
            c.check(run(block), zero, v);
        }
    }
}

} // namespace
} // namespace chronik::printing
