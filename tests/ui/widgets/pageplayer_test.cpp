// Recorded pages played into PDF files and read back with poppler's pdftotext: every text lands at
// its page position x 0.75 point, in its font's size.
#include "ui/widgets/pageplayer.h"

#include "core/printing/layouts.h"
#include "core/storage/eventbook.h"
#include "core/storage/printersettings.h"
#include "core/storage/safewriter.h"
#include "support/datafolder_fixture.h"
#include "support/failing_writes.h"
#include "ui/platform/fonts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace chronik::ui {
namespace {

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
    EXPECT_TRUE(proc.waitForFinished(30000));
    EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    QFile f(html);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QList<Word> words;
    int page = -1;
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
        r.Ereignis = QStringLiteral("Miete");
        r.Termin = QStringLiteral("  .  .    ");
        r.Ausgaben = 0;
        r.Einnahmen = 800;
        r.Beschreibung.clear();
        ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), ctx.book, r));
    }

    test::TempDataFolder data;
    QTemporaryDir out;
    printing::JobContext ctx;
    QtTextMetrics metrics;
};

TEST_F(PdfTest, TextsLandAtTheirLayoutPositions) {
    printing::PageList sink(metrics);
    ASSERT_TRUE(printing::printEvents(sink, ctx, data.folder(), std::nullopt));
    const QString pdf = out.filePath(QStringLiteral("Haus.pdf"));
    ASSERT_TRUE(writePdf(pdf, sink.pages(), QStringLiteral("Datendatei gesamt")));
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
        const double size = op.font.pixelSize() * 0.75;
        const Word* found = nullptr;
        for (const Word& w : words) {
            const double x = right ? w.xMax : w.xMin;
            if (w.page == 0 && w.text == wanted && std::abs(x - op.x * 0.75) <= 1.0 &&
                std::abs(w.yMin - op.y * 0.75) <= 1.0) {
                found = &w;
            }
        }
        ASSERT_NE(found, nullptr) << op.text.toStdString() << " at " << op.x << "," << op.y;
        EXPECT_NEAR(found->yMax - found->yMin, size * 1.164, 1.0) << op.text.toStdString();
        EXPECT_LE(found->xMax, 612.0);
        EXPECT_LE(found->yMax, 792.0);
        ++checked;
    }
    EXPECT_GE(checked, 25);

    // The PDF: Letter, portrait, one page, the title.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Title:\\s+Datendatei gesamt"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));

    // A picture of the page for looking at.
    const QString shots = QStringLiteral(CHRONIK_BIN_DIR "/../screenshots");
    QDir().mkpath(shots);
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
               QStringLiteral("-singlefile"), pdf, shots + QStringLiteral("/print_pdf_page")});
    EXPECT_TRUE(ppm.waitForFinished(30000));
}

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
    const QByteArray before = [&] {
        QFile f(old);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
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

} // namespace
} // namespace chronik::ui
