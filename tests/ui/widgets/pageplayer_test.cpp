// Recorded pages played into PDF files and read back with poppler's pdftotext: every text lands at
// its page position x 0.75 point, in its font's size.
#include "ui/widgets/pageplayer.h"

#include "core/printing/layouts.h"
#include "core/storage/eventbook.h"
#include "core/storage/printersettings.h"
#include "core/storage/safewriter.h"
#include "support/datafolder_fixture.h"
#include "support/failing_writes.h"
#include "support/files.h"
#include "ui/platform/fonts.h"
#include "ui/widgets/pageoutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QThread>
#include <atomic>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace chronik::ui {
namespace {

// One word as pdftotext found it. The box is in points, measured from the top left corner of its
// page, and the page counts from 0.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
    int page;
};

// The words of a PDF with their boxes in points (pdftotext -bbox).
QList<Word> pdfWords(const QString& pdf) {
    const QString html = pdf + QStringLiteral(".html");
    QProcess proc;
    proc.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html});
    // EXPECT and not ASSERT, because a fatal check can only be used in a function returning void.
    // After a failure the function therefore runs on and may return an empty list, which callers
    // have to check.
    EXPECT_TRUE(proc.waitForFinished(30000));
    EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    QFile f(html);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QList<Word> words;
    // Each page tag raises the number before its words are read, so starting at -1 makes the first
    // page 0.
    int page = -1;
    // One pattern matches both page tags and words, so a single pass meets them in file order and
    // knows the page of each word. A page tag leaves the captures empty.
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        words.append(Word{t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                          m.captured(4).toDouble(), page});
    }
    return words;
}

class PdfTest : public ::testing::Test {
protected:
    // Sets up the job context and a book with two events. The first has a reminder date, an
    // expense and a description; the second has a blank reminder, an income and no description, so
    // both forms of these columns get printed.
    void SetUp() override {
        installFontSubstitutions();
        ctx.owner.Vorname = QStringLiteral("Anna");
        ctx.owner.Name = QStringLiteral("Berg");
        ctx.book = QStringLiteral("Haus");
        ctx.today = QDate(2024, 5, 3);
        ctx.locale = QLocale(QLocale::German, QLocale::Germany);
        ctx.block = storage::PrinterSettings().block(storage::PrintJob::Datendatei);
        storage::EventRecord r;
        r.Ereignis = QStringLiteral("Dachrinne");
        r.Rubrik = QStringLiteral("Haus");
        r.Wo = QStringLiteral("Kiel");
        r.Wann = QStringLiteral("01.02.2024");
        r.Termin = QStringLiteral("09.09.2024");
        r.Ausgaben = 1234.5;
        r.Beschreibung = QStringLiteral("Neue Rinne am Giebel");
        ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), ctx.book, r));
        // The record is reused: Rubrik, Wo and Wann carry over from the first event, so whatever
        // must differ is set or cleared here.
        r.Ereignis = QStringLiteral("Miete");
        r.Termin = QStringLiteral("  .  .    ");
        r.Ausgaben = 0;
        r.Einnahmen = 800;
        r.Beschreibung.clear();
        ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), ctx.book, r));
    }

    test::TempDataFolder data;
    // Deleted with its contents when the fixture goes, including the .html files that pdfWords()
    // writes beside the PDFs.
    QTemporaryDir out;
    printing::JobContext ctx;
    QtTextMetrics metrics;
};

// The paper a PDF is written on and where the page picture lands on it, in points: the picture
// (816 x 1056) scaled uniformly into the paper less 5 mm (14.173 pt) each side, centred
// horizontally, its top at the top margin.
struct Paper {
    QPageSize::PageSizeId id;
    const char* pdfinfoSize;
    double width, height;
    double scale; // points per page pixel
    double left, top;
};

class PdfOnPaper : public PdfTest, public ::testing::WithParamInterface<Paper> {};

TEST_P(PdfOnPaper, TextsLandAtTheirScaledLayoutPositions) {
    const Paper& paper = GetParam();
    printing::PageList sink(metrics);
    ASSERT_TRUE(printing::printEvents(sink, ctx, data.folder(), std::nullopt));
    const QString pdf = out.filePath(QStringLiteral("Haus.pdf"));
    ASSERT_TRUE(writePdf(pdf, sink.pages(), QStringLiteral("Datendatei gesamt"), QPageSize(paper.id)));
    const QList<Word> words = pdfWords(pdf);
    ASSERT_FALSE(words.isEmpty());
    int checked = 0;
    for (const printing::PageOp& op : sink.pages()[0].ops) {
        if (op.kind != printing::PageOp::Text && op.kind != printing::PageOp::TextRight) {
            continue;
        }
        const QStringList parts = op.text.split(QChar(' '), Qt::SkipEmptyParts);
        if (parts.isEmpty() || op.text == QStringLiteral("  .  .    ")) {
            continue; // the blank mask of a reminder is no word
        }
        const bool right = op.kind == printing::PageOp::TextRight;
        const QString wanted = right ? parts.last() : parts.first();
        const double size = op.font.pixelSize() * paper.scale;
        const double wantX = paper.left + op.x * paper.scale;
        const double wantY = paper.top + op.y * paper.scale;
        const Word* found = nullptr;
        for (const Word& w : words) {
            const double x = right ? w.xMax : w.xMin;
            if (w.page == 0 && w.text == wanted && std::abs(x - wantX) <= 1.0 &&
                std::abs(w.yMin - wantY) <= 1.0) {
                found = &w;
            }
        }
        ASSERT_NE(found, nullptr) << op.text.toStdString() << " at " << op.x << "," << op.y;
        EXPECT_NEAR(found->yMax - found->yMin, size * 1.164, 1.0) << op.text.toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 25);
    // Every word inside the 5 mm margins.
    for (const Word& w : words) {
        EXPECT_GE(w.xMin, 14.17) << w.text.toStdString();
        EXPECT_GE(w.yMin, 14.17) << w.text.toStdString();
        EXPECT_LE(w.xMax, paper.width - 14.17) << w.text.toStdString();
        EXPECT_LE(w.yMax, paper.height - 14.17) << w.text.toStdString();
    }

    // The PDF: the paper, portrait, one page, the title.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Title:\\s+Datendatei gesamt"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("Page size:\\s+") + QRegularExpression::escape(QString::fromUtf8(paper.pdfinfoSize)))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));

    // A picture of the page for looking at.
    const QString shots = QStringLiteral(CHRONIK_BIN_DIR "/../screenshots");
    QDir().mkpath(shots);
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
               QStringLiteral("-singlefile"), pdf,
               shots + QStringLiteral("/print_pdf_page_") + QPageSize(paper.id).key()});
    EXPECT_TRUE(ppm.waitForFinished(30000));
}

INSTANTIATE_TEST_SUITE_P(Papers, PdfOnPaper,
                         ::testing::Values(
                             // A4, 595 x 842 in whole points as Qt writes it: the width decides,
                             // 566.654 / 816.
                             Paper{QPageSize::A4, "595 x 842 pts (A4)", 595, 842, 0.694429, 14.173, 14.173},
                             // Letter 612 x 792: the width decides, 583.654 / 816.
                             Paper{QPageSize::Letter, "612 x 792 pts (letter)", 612, 792, 0.715262, 14.173,
                                   14.173}),
                         [](const auto& info) { return QPageSize(info.param.id).key().toStdString(); });

TEST_F(PdfTest, AFailedWriteLeavesTheOldFile) {
    printing::PageList sink(metrics);
    printing::printEvents(sink, ctx, data.folder(), std::nullopt);
    // A folder that does not exist: nothing is written, the reason names the file.
    const QString missing = out.filePath(QStringLiteral("fehlt/Haus.pdf"));
    const storage::IoResult io = writePdf(missing, sink.pages(), QStringLiteral("x"));
    EXPECT_FALSE(io);
    EXPECT_EQ(io.reason(), storage::writeFailedText(missing));
    // A file that exists stays when the new one cannot be placed beside it.
    const QString old = out.filePath(QStringLiteral("alt.pdf"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    ASSERT_TRUE(writePdf(old, sink.pages(), QStringLiteral("x")));
    EXPECT_TRUE(QFile(old).size() > 100);

    // A disk that fills up while the new PDF is written: the failure is reported and the PDF
    // written before stays whole instead of being replaced by a cut one. A small PDF (one empty
    // page) too, whose bytes all wait in a buffer until the file is closed.
    const QByteArray before = test::fileBytes(old);
    for (const QList<printing::Page>& pages : {sink.pages(), QList<printing::Page>{printing::Page{}}}) {
        const std::optional<QString> reason = test::inChildWithWritesFailing(
            [&] { return writePdf(old, pages, QStringLiteral("y")).reason(); });
        ASSERT_TRUE(reason);
        EXPECT_EQ(*reason, storage::writeFailedText(old));
        QFile after(old);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("alt.pdf")});
    }
}

// With the real fonts the widest texts a record can hold stay inside their columns: event name and
// category within 134 px, the place within 174 px, each cut with "…".
TEST_F(PdfTest, WidestTextsStayInTheirColumnsWithRealFonts) {
    storage::EventRecord r;
    r.Ereignis = QString(30, QChar('W'));
    r.Rubrik = QString(20, QChar('W'));
    r.Wo = QString(30, QChar('W'));
    r.Wann = QStringLiteral("01.02.2024");
    ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), ctx.book, r));
    printing::PageList sink(metrics);
    ASSERT_TRUE(printing::printEvents(sink, ctx, data.folder(), std::nullopt));
    const int x0 = printing::kMargin + ctx.block.LinkerRand - 90;
    int cut = 0;
    for (const printing::PageOp& op : sink.pages()[0].ops) {
        if (op.kind != printing::PageOp::Text || !op.text.startsWith(QStringLiteral("WWW"))) {
            continue;
        }
        const int room = op.x == x0 + 280 ? 174 : 134;
        EXPECT_LE(metrics.textWidth(op.font, op.text.trimmed()), room) << op.x;
        EXPECT_TRUE(op.text.endsWith(QStringLiteral("…"))) << op.text.toStdString();
        ++cut;
    }
    EXPECT_EQ(cut, 3);
}

// A book of 40 events laid out into several pages.
QList<printing::Page> manyPages(const storage::DataFolder& folder, const printing::JobContext& ctx,
                                const printing::TextMetrics& metrics) {
    for (int i = 0; i < 40; ++i) {
        storage::EventRecord r;
        r.Ereignis = QStringLiteral("Posten %1").arg(i);
        r.Rubrik = QStringLiteral("Haus");
        r.Wann = QStringLiteral("03.05.2024");
        r.Ausgaben = i;
        r.Beschreibung = QStringLiteral("Zeile eins\r\nZeile zwei");
        EXPECT_TRUE(storage::ereignis_einfuegen(folder, ctx.book, r));
    }
    printing::PageList sink(metrics);
    EXPECT_TRUE(printing::printEvents(sink, ctx, folder, std::nullopt));
    return sink.takePages();
}

// The same pages through the worker thread and through the window thread's slices give the same
// words at the same places as the PDF written where it is called, and report every page.
TEST_F(PdfTest, WorkerAndSlicesWriteWhatTheDirectOutputWrites) {
    const QList<printing::Page> pages = manyPages(data.folder(), ctx, metrics);
    ASSERT_GE(pages.size(), 3);
    const int n = static_cast<int>(pages.size());
    const QString direct = out.filePath(QStringLiteral("direkt.pdf"));
    ASSERT_TRUE(writePdf(direct, pages, QStringLiteral("Datendatei gesamt")));
    const QList<Word> wanted = pdfWords(direct);
    ASSERT_GT(wanted.size(), 100);
    for (const bool slices : {false, true}) {
        SCOPED_TRACE(slices ? "slices" : "worker");
        const QString path = out.filePath(slices ? QStringLiteral("s.pdf") : QStringLiteral("w.pdf"));
        PageOutput job(recordedPages(pages), n, pdfTarget(path, QPageSize(QPageSize::A4)),
                       QStringLiteral("Datendatei gesamt"));
        QList<int> reported;
        bool ended = false;
        QObject::connect(&job, &PageOutput::progress, [&](int done, int total) {
            EXPECT_EQ(total, n);
            reported.append(done);
        });
        QObject::connect(&job, &PageOutput::finished, [&] { ended = true; });
        job.start(slices);
        EXPECT_TRUE(job.running());
        QElapsedTimer clock;
        clock.start();
        while (!ended && clock.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ASSERT_TRUE(ended);
        EXPECT_FALSE(job.running());
        EXPECT_FALSE(job.outcome().cancelled);
        EXPECT_TRUE(job.outcome().io.ok());
        QList<int> all;
        for (int i = 1; i <= n; ++i) {
            all.append(i);
        }
        EXPECT_EQ(reported, all);
        const QList<Word> got = pdfWords(path);
        ASSERT_EQ(got.size(), wanted.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, wanted[i].text);
            EXPECT_EQ(got[i].page, wanted[i].page);
            EXPECT_DOUBLE_EQ(got[i].xMin, wanted[i].xMin);
            EXPECT_DOUBLE_EQ(got[i].yMin, wanted[i].yMin);
        }
    }
}

// Cancelled between two pages: no new file, an existing one byte for byte as before, and no
// temporary file left beside it.
TEST_F(PdfTest, ACancelledPdfLeavesNoFileAndTheOldOneUnchanged) {
    const QList<printing::Page> pages = manyPages(data.folder(), ctx, metrics);
    const int n = static_cast<int>(pages.size());
    const QString old = out.filePath(QStringLiteral("alt.pdf"));
    ASSERT_TRUE(writePdf(old, {pages.first()}, QStringLiteral("alt")));
    const QByteArray before = test::fileBytes(old);
    for (const QString& name : {QStringLiteral("alt.pdf"), QStringLiteral("neu.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = out.filePath(name);
        // The third page waits until the test has cancelled.
        std::atomic<bool> reached{false};
        std::atomic<bool> release{false};
        const PagePainter played = recordedPages(pages);
        PagePainter held = [&](int index, QPainter& p, const QPageLayout& layout, double dots) {
            if (index == 2) {
                reached = true;
                while (!release) {
                    QThread::msleep(1);
                }
            }
            played(index, p, layout, dots);
        };
        PageOutput job(held, n, pdfTarget(path, QPageSize(QPageSize::A4)), QStringLiteral("neu"));
        job.start();
        while (!reached) {
            QThread::msleep(1);
        }
        job.cancel();
        release = true;
        job.wait();
        EXPECT_FALSE(job.running());
        EXPECT_TRUE(job.outcome().cancelled);
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("alt.pdf")});
        EXPECT_EQ(test::fileBytes(old), before);
    }
}

// "Drucken" on a printer set to write a PDF file: the printer's paper, range and copies, and the
// file written crash-safe (a full disk leaves the earlier file whole).
TEST_F(PdfTest, APdfPrinterGetsItsRangeCopiesAndASafeFile) {
    const QList<printing::Page> pages = manyPages(data.folder(), ctx, metrics);
    const int n = static_cast<int>(pages.size());
    ASSERT_GE(n, 3);
    const QString path = out.filePath(QStringLiteral("druck.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    struct Case {
        int from, to, copies;
        bool collate;
        QList<int> order;
    };
    for (const Case& c :
         {Case{0, 0, 1, false, {}}, Case{2, 3, 1, false, {1, 2}}, Case{2, 3, 2, true, {1, 2, 1, 2}},
          Case{2, 3, 2, false, {1, 1, 2, 2}}, Case{3, 99, 1, false, {}}}) {
        printer.setPrintRange(c.from > 0 ? QPrinter::PageRange : QPrinter::AllPages);
        printer.setFromTo(c.from, c.to);
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        QList<int> order = c.order;
        if (order.isEmpty()) {
            for (int i = std::max(0, c.from - 1); i < n; ++i) {
                order.append(i);
            }
        }
        const OutputTarget t = printerTarget(printer, n);
        EXPECT_EQ(t.pdfPath, path);
        EXPECT_EQ(t.printer, nullptr);
        EXPECT_EQ(t.order, order) << c.from << "-" << c.to << " x" << c.copies;
    }
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    ASSERT_TRUE(printPages(printer, pages, QStringLiteral("Datendatei gesamt")));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\b")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts"))))
        << text.toStdString();
    // Page 2 of the book twice: the first and the third page of the file begin with the same words.
    const QList<Word> words = pdfWords(path);
    QStringList firstWords[4];
    for (const Word& w : words) {
        firstWords[w.page] << w.text;
    }
    EXPECT_EQ(firstWords[0], firstWords[2]);
    EXPECT_NE(firstWords[0], firstWords[1]);

    const QByteArray before = test::fileBytes(path);
    const std::optional<QString> failed = test::inChildWithWritesFailing([&] {
        return printPages(printer, pages, QStringLiteral("y")) ? QStringLiteral("ok") : QStringLiteral("no");
    });
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, QStringLiteral("no"));
    EXPECT_EQ(test::fileBytes(path), before);
    EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("druck.pdf*")}, QDir::Files),
              (QStringList{QStringLiteral("druck.pdf"), QStringLiteral("druck.pdf.html")}));
}

} // namespace
} // namespace chronik::ui
