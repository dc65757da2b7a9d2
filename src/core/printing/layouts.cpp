/*
 * Lays out the printed pages of the event book: a single record, a list of events for the whole
 * book or one category, and the list of general appointments. The print functions at the end read
 * the records and hand them to a layout, which draws on the canvas the sink gives for each page.
 * Both list layouts share the page handling of PagedLayout: begin() must run before the first
 * add(), and finish() once after the last. They keep the height y_, a line counter and a flag for
 * a full page; a new page swaps the canvas and resets all three.
 */
#include "core/printing/layouts.h"

#include "core/events/eventlist.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"
#include "core/text/rounding.h"

#include <algorithm>
#include <array>
#include <limits>

namespace chronik::printing {

namespace {

using storage::EventRecord;
using storage::PrinterBlock;

const QString kSeite = QStringLiteral("Seite ");

// Text at a position computed in 64 bits from the settings, clamped only here (pagePixel).
void put(PageCanvas& c, qint64 x, qint64 y, const QString& text, const PrintFont& font) {
    c.drawText(pagePixel(x), pagePixel(y), text, font);
}
void putRight(PageCanvas& c, qint64 right, qint64 y, const QString& text, const PrintFont& font) {
    c.drawTextRight(pagePixel(right), pagePixel(y), text, font);
}

// A font size derived from a stored one, within what an int holds.
int fontPoints(qint64 points) {
    // Clamping in 64 bits before the cast keeps a huge stored size at the int limit instead of
    // letting it wrap round.
    return static_cast<int>(
        std::clamp<qint64>(points, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The title texts of the headers are centred on the page.
void drawCentred(PageCanvas& c, int y, const QString& text, const PrintFont& font) {
    // Dividing by 2.0 keeps the half pixel of an odd remainder until the rounding. A text wider
    // than the page gives a negative x, so it sticks out equally on both sides.
    const int x = text::roundHalfEven((kPageWidth - c.textWidth(font, text)) / 2.0);
    put(c, x, y, text, font);
}

// The lower edge of the single-record layout's header band.
constexpr int kRecordBandBottom = 110;

// The header band across the whole page from top to bottom (bottom excluded).
void drawBand(PageCanvas& c, int top, int bottom) {
    const QRect band(0, top, kPageWidth, bottom - top);
    // The fill comes before the frame, which it would otherwise cover; for the same reason callers
    // draw the band before any text that stands on it.
    c.fillRect(band, kBandColour);
    c.frameRect(band, kBlack);
}

QString reminderText(const EventRecord& rec) {
    return text::padText(text::dateFilledIn(rec.Termin) ? QStringLiteral("Ja") : QStringLiteral("Nein"), -10);
}

// A column's text cut to the column's width with "…" when its visible part (without the padding
// blanks) is wider; otherwise the text as it is.
QString fitColumn(const TextMetrics& m, const PrintFont& font, const QString& text, int width) {
    // Only blanks at the end are left out of the measurement. A short text padded to 30 characters
    // must not be cut just because its padding runs past the column.
    qsizetype visible = text.size();
    while (visible > 0 && text[visible - 1] == QChar(' ')) {
        --visible;
    }
    if (m.textWidth(font, text.left(visible)) <= width) {
        return text;
    }
    const QString ellipsis(QChar(0x2026));
    // The longest start whose cut text fits (widths grow with the characters taken).
    qsizetype lo = 0;
    // At least one visible character has to go, hence visible - 1. With characters and "…" 7
    // pixels wide and a width of 134, 20 characters need 140, so the search ends at 18: 18 * 7 + 7
    // = 133.
    qsizetype hi = visible - 1;
    while (lo < hi) {
        // Rounded up so that lo = mid always moves on: with lo 3 and hi 4, rounding down would
        // give 3 again and never end.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (m.textWidth(font, text.left(mid) + ellipsis) <= width) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    // When not even one character fits beside it, lo stays 0 and the column shows the "…" alone.
    // Blanks before the "…" are dropped, which can only make the text narrower.
    QString cut = text.left(lo);
    while (cut.endsWith(QChar(' '))) {
        cut.chop(1);
    }
    return cut + ellipsis;
}

// The room of a column: up to the next column's start, less a gap.
constexpr int kColumnGap = 6;

int linesPerPage(const PrinterBlock& block) {
    // At least 1, so that a counter of 0, as it stands right after a page change, never marks a
    // page as full.
    return std::max(1, static_cast<int>(block.AnzahlZeilen));
}

} // namespace

QString recordPrintTitle(qint64 number) {
    return QStringLiteral("Datensatz Nr. ") + QString::number(number);
}

QString categoryPrintTitle(const QString& category) {
    return QStringLiteral("Rubrik > ") + category + QStringLiteral(" <");
}

QString bookPrintTitle() {
    return QStringLiteral("Datendatei gesamt");
}

QString appointmentsPrintTitle() {
    return QStringLiteral("Termine Gesamtübersicht");
}

QString recordOwnerLine(const storage::OwnerRecord& owner) {
    // The limit of 78 covers the whole line: the fixed start takes 17 characters, which leaves 61
    // for both names and the blank between them.
    return text::cutText(
        QStringLiteral("Ereignisbuch von ") + owner.Vorname + QStringLiteral(" ") + owner.Name, 78);
}

PrintFont titleFont(const PrinterBlock& block) {
    // Widened to 64 bits before the 3 is added, so that the sum cannot overflow an int; fontPoints
    // brings it back into range.
    return PrintFont{block.Schrift, fontPoints(qint64(block.Zeichengroesse) + 3), true};
}

PrintFont bodyFont(const PrinterBlock& block) {
    return PrintFont{block.Schrift, block.Zeichengroesse, false};
}

PrintFont wrapFont() {
    return PrintFont{QStringLiteral("Tahoma"), 8, false};
}

int wrapWidth(const PrinterBlock& block) {
    // A larger left margin narrows the text box one for one, while each unit of BreiteBeschreibung
    // widens it by two: 30 and a margin of 20 give 643 + 60 - 20 = 683.
    return pagePixel(643 + 2 * qint64(block.BreiteBeschreibung) - block.LinkerRand);
}

// Breaks a text into lines no wider than width, paragraph by paragraph. An empty text gives no
// line at all, whereas an empty paragraph within a text gives one empty line. The lines own their
// characters, so they stay valid when the caller changes pages while printing them.
QStringList wrapDescription(const QString& text, const TextMetrics& metrics, const PrintFont& font,
                            int width) {
    QStringList out;
    if (text.isEmpty()) {
        return out;
    }
    // The widths of the characters below 256, asked for once each.
    std::array<int, 256> latin;
    // -1 marks a width not asked for yet, since 0 can be a real width.
    latin.fill(-1);
    const auto widthOf = [&](QChar c) {
        if (c.unicode() < latin.size()) {
            int& w = latin[c.unicode()];
            if (w < 0) {
                w = metrics.charWidth(font, c);
            }
            return w;
        }
        return metrics.charWidth(font, c);
    };
    // The paragraphs: the text between line breaks (CR LF, or a lone CR or LF), read in place.
    const qsizetype total = text.size();
    qsizetype from = 0;
    // The test is <= so that a break at the very end still yields its empty last line: "A\n" gives
    // "A" and "". Without a final break, from becomes total + 1 and the loop ends.
    while (from <= total) {
        qsizetype to = from;
        while (to < total && text[to] != QChar('\r') && text[to] != QChar('\n')) {
            ++to;
        }
        const QStringView para = QStringView(text).mid(from, to - from);
        // CR LF is skipped as one break; taken singly, its two characters would add an empty line
        // after each paragraph.
        from = to + ((to + 1 < total && text[to] == QChar('\r') && text[to + 1] == QChar('\n')) ? 2 : 1);
        const qsizetype n = para.size();
        if (n == 0) {
            out.append(QString());
            continue;
        }
        qsizetype start = 0;
        while (start < n) {
            // The longest run from start that fits, the widths of its characters added up.
            int used = 0;
            qsizetype pos = start;
            const char16_t* chars = para.utf16();
            while (pos < n) {
                const char16_t c = chars[pos];
                // Reads a known width straight from the table and calls widthOf only for a
                // character not measured yet or one from 256 up.
                const int w = c < latin.size() && latin[c] >= 0 ? latin[c] : widthOf(QChar(c));
                if (used + w > width) {
                    break;
                }
                used += w;
                ++pos;
            }
            if (pos == n) {
                out.append(para.mid(start).toString());
                break;
            }
            // Looks backwards for the last blank within the run. With room for 4 characters, "ab
            // cdef" stops at "d", goes back to the blank and gives "ab" and "cdef".
            qsizetype lastBlank = -1;
            for (qsizetype i = pos - 1; i >= start; --i) {
                if (para[i] == QChar(' ')) {
                    lastBlank = i;
                    break;
                }
            }
            if (para[pos] == QChar(' ')) {
                // The blank that does not fit ends the line and is dropped.
                out.append(para.mid(start, pos - start).toString());
                // Only this one blank is dropped; further ones open the next line. With room for 4
                // characters, "abcd  ef" with two blanks gives "abcd" and " ef".
                start = pos + 1;
            } else if (lastBlank >= start) {
                out.append(para.mid(start, lastBlank - start).toString());
                start = lastBlank + 1;
            } else {
                // A word wider than the box: broken at its edge (at least one character per line).
                const qsizetype end = std::max(pos, start + 1);
                out.append(para.mid(start, end - start).toString());
                start = end;
            }
        }
    }
    return out;
}

// --- one record ---------------------------------------------------------------------------------

void layoutRecord(PageSink& sink, const JobContext& ctx, qint64 number, const EventRecord& rec) {
    const PrinterBlock& b = ctx.block;
    const PrintFont title = titleFont(b);
    const PrintFont body = bodyFont(b);
    const PrintFont ownerFont{b.Schrift, b.Zeichengroesse, true};
    const qint64 S = b.Zeichengroesse;
    const qint64 Z = b.Zeilenabstand;
    const qint64 M = b.LinkerRand;
    // x0 already contains the left margin M. The description lines add M once more, so they are
    // indented by M against the labels.
    const qint64 x0 = kMargin + M - 85;
    const QString date = text::formatDate(ctx.today);
    const QString bookFile = storage::bookFileName(ctx.book);

    // A pointer, because a long description moves on to another canvas; the lambdas below capture
    // it by reference and so draw on the current page.
    PageCanvas* c = &sink.beginPage();
    const int h = c->textHeight(ownerFont);
    const int bodyHeight = c->textHeight(body);
    int page = 1;
    qint64 y = 0;

    // Draws the head of the current page and sets y from scratch, so after a page change it must
    // run once c and page are updated and before y is used again.
    auto header = [&] {
        drawBand(*c, 80, kRecordBandBottom);
        drawCentred(*c, kMargin - 70, recordPrintTitle(number), title);
        const int ownerY = kMargin - 70 + h + 45;
        drawCentred(*c, ownerY, recordOwnerLine(ctx.owner), ownerFont);
        y = ownerY + Z - 10 + 20;
        put(*c, 720, 60, kSeite + QString::number(page), body);
        put(*c, 8, 40, QStringLiteral("Ereignisbuch:"), body);
        put(*c, 90, 40, bookFile, body);
        put(*c, 8, 60, QStringLiteral("Erstellt am:"), body);
        put(*c, 90, 60, date, body);
    };
    header();

    // Colon and value columns move right with the font size, one pixel per point, and stay 40
    // pixels apart.
    const qint64 colon = x0 + S + 190;
    const qint64 value = x0 + S + 230;
    // The first line starts below the header band, never on its lower edge.
    y = std::max<qint64>(y + Z + h, kRecordBandBottom + 4);
    auto line = [&](const QString& label, const QString& text) {
        put(*c, x0, y, label, body);
        put(*c, colon, y, QStringLiteral(":"), body);
        if (!text.isEmpty()) {
            put(*c, value, y, text, body);
        }
        y += Z + h;
    };
    line(QStringLiteral("Ereignis"), text::padText(rec.Ereignis, -30));
    line(QStringLiteral("Rubrik"), text::padText(rec.Rubrik, -30));
    line(QStringLiteral("Wo fand das Ereignis statt"), text::padText(rec.Wo, -30));
    line(QStringLiteral("Wann fand das Ereignis statt"), text::padText(rec.Wann, -30));
    // Both amounts, when both are set, on top of each other.
    put(*c, x0, y, QStringLiteral("Welche Kosten fielen an"), body);
    put(*c, colon, y, QStringLiteral(":"), body);
    // Expenses are held as positive numbers and get their minus sign only here. An amount of zero
    // or less prints nothing, and the label stands alone.
    if (rec.Ausgaben > 0) {
        put(*c, value, y, text::formatMoneyWidth(-rec.Ausgaben, ctx.locale, 12), body);
    }
    if (rec.Einnahmen > 0) {
        put(*c, value, y, text::formatMoneyWidth(rec.Einnahmen, ctx.locale, 12), body);
    }
    y += Z + h;
    line(QStringLiteral("An das Ereignis erinnern"), reminderText(rec));
    put(*c, x0, y, QStringLiteral("Beschreibung"), body);
    put(*c, colon, y, QStringLiteral(":"), body);
    y += Z + h;

    // A description that does not fit goes on with the header repeated on the next pages.
    const QStringList lines = wrapDescription(rec.Beschreibung, *c, wrapFont(), wrapWidth(b));
    for (const QString& text : lines) {
        // Tested before each line is drawn, so a description that ends exactly at the bottom does
        // not cause a page with nothing but a header.
        if (y + bodyHeight > kBottomLine) {
            sink.endPage();
            c = &sink.beginPage();
            ++page;
            header();
            y = std::max<qint64>(y + Z + h, kRecordBandBottom + 4);
        }
        put(*c, M + x0, y, text, body);
        y += Z + h;
    }
    sink.endPage();
}

// --- whole book and category ----------------------------------------------------------------------

PagedLayout::PagedLayout(PageSink& sink, const JobContext& ctx)
    : sink_(sink), ctx_(ctx), title_font_(titleFont(ctx.block)), body_(bodyFont(ctx.block)),
      x0_(qint64(kMargin) + ctx.block.LinkerRand - 90), lines_(linesPerPage(ctx.block)) {}

// Starts the first page. The text heights are measured on its canvas before header() runs, because
// the headers place their text with h_; later pages reuse these heights.
void PagedLayout::begin() {
    canvas_ = &sink_.beginPage();
    h_ = canvas_->textHeight(title_font_);
    bodyHeight_ = canvas_->textHeight(body_);
    page_ = 1;
    counter_ = 0;
    full_ = false;
    header();
}

// Replaces canvas_, so a reference to the old canvas must not be used after this call. header()
// comes last, as it prints the new page_ and sets y_ for the first line.
void PagedLayout::newPage() {
    sink_.endPage();
    canvas_ = &sink_.beginPage();
    ++page_;
    counter_ = 0;
    full_ = false;
    header();
}

// Ends the page still open and clears canvas_; nothing may be added afterwards.
void PagedLayout::finish() {
    sink_.endPage();
    canvas_ = nullptr;
}

EventListLayout::EventListLayout(PageSink& sink, const JobContext& ctx, QString title, Counting counting)
    : PagedLayout(sink, ctx), title_(std::move(title)), counting_(counting) {}

void EventListLayout::header() {
    PageCanvas& c = *canvas_;
    drawBand(c, 90, 130);
    drawCentred(c, kMargin - 70, title_, title_font_);
    y_ = kMargin - 70 + h_ + 60;
    put(c, x0_ + 10, y_, QStringLiteral("Ereignis"), body_);
    put(c, x0_ + 150, y_, QStringLiteral("Rubrik"), body_);
    put(c, x0_ + 290, y_, QStringLiteral("Ereignis Ort"), body_);
    put(c, x0_ + 450, y_, QStringLiteral("Ereignis Datum"), body_);
    putRight(c, x0_ + 610, y_, QStringLiteral("Kosten"), body_);
    put(c, x0_ + 650, y_, QStringLiteral("Erinnern"), body_);
    put(c, x0_ + 735, y_, QStringLiteral("Wann"), body_);
    y_ += 15;
    put(c, 720, 70, kSeite + QString::number(page_), body_);
    put(c, 8, 50, QStringLiteral("Ereignisbuch von"), body_);
    // The limit of 63 includes the two characters ": ", which leaves 61 for the names, as many as
    // on the single-record page.
    put(c, 120, 50,
        text::cutText(QStringLiteral(": ") + ctx_.owner.Vorname + QStringLiteral(" ") + ctx_.owner.Name, 63),
        body_);
    put(c, 8, 70, QStringLiteral("Erstellt am"), body_);
    put(c, 120, 70, QStringLiteral(": ") + text::formatDate(ctx_.today), body_);
    y_ += 20;
}

// Changes the page if a line of this height would cross the bottom line. It may replace canvas_
// and reset y_ and counter_, so callers fetch the canvas only after it.
void EventListLayout::makeRoom(int lineHeight) {
    if (y_ + lineHeight > kBottomLine) {
        newPage();
    }
}

// Prints one event: a row of columns, the label of the description, its wrapped lines and a
// closing rule. Only the pixel height can split a record over two pages; the line count is checked
// after the whole record. With 30 lines allowed and 28 counted, a record with 5 counted
// description lines reaches 34 and still ends where it is, and the next one opens a new page.
void EventListLayout::add(const EventRecord& rec) {
    // A page that is full is only followed by another when there is something to put on it.
    if (full_) {
        newPage();
    }
    const PrinterBlock& b = ctx_.block;
    const qint64 Z = b.Zeilenabstand;
    const qint64 xd = b.LinkerRand + x0_;
    makeRoom(bodyHeight_);
    // Counted after makeRoom, whose page change would set the counter back to 0 and lose this
    // record.
    ++counter_;
    PageCanvas* c = canvas_;
    put(*c, x0_, y_, fitColumn(*c, body_, text::padText(rec.Ereignis, -30), 140 - kColumnGap), body_);
    put(*c, x0_ + 140, y_, fitColumn(*c, body_, text::padText(rec.Rubrik, -30), 140 - kColumnGap), body_);
    put(*c, x0_ + 280, y_, fitColumn(*c, body_, text::padText(rec.Wo, -30), 180 - kColumnGap), body_);
    put(*c, x0_ + 460, y_, text::padText(rec.Wann, -10), body_);
    // Expenses and income share the same right edge, so a record with both prints one over the
    // other.
    if (rec.Ausgaben > 0) {
        putRight(*c, x0_ + 620, y_, text::formatMoneyWidth(-rec.Ausgaben, ctx_.locale, 10), body_);
    }
    if (rec.Einnahmen > 0) {
        putRight(*c, x0_ + 620, y_, text::formatMoneyWidth(rec.Einnahmen, ctx_.locale, 10), body_);
    }
    put(*c, x0_ + 660, y_, reminderText(rec), body_);
    put(*c, x0_ + 720, y_, text::padText(rec.Termin, -10), body_);
    y_ += Z + h_;
    makeRoom(bodyHeight_);
    put(*canvas_, xd, y_, QStringLiteral("Beschreibung:"), body_);
    y_ += Z + h_;

    // When one category is printed, only records count towards the page limit; for the whole book
    // each wrapped description line counts as well.
    const bool countLines = counting_ == Counting::RecordsAndDescriptionLines;
    const QStringList lines = wrapDescription(rec.Beschreibung, *canvas_, wrapFont(), wrapWidth(b));
    for (const QString& line : lines) {
        makeRoom(bodyHeight_);
        put(*canvas_, xd, y_, line, body_);
        y_ += (Z - 5) + h_;
        if (countLines) {
            ++counter_;
        }
    }
    // The one-pixel rule is left out when it would fall below the bottom line; it never starts a
    // page of its own.
    if (y_ + 1 <= kBottomLine) {
        canvas_->fillRect(QRect(0, pagePixel(y_), kPageWidth, 1), kBlack);
    }
    y_ += h_ - 10;
    if (counter_ >= lines_) {
        full_ = true;
    }
}

// --- general appointments -------------------------------------------------------------------------

AppointmentLayout::AppointmentLayout(PageSink& sink, const JobContext& ctx) : PagedLayout(sink, ctx) {}

void AppointmentLayout::header() {
    PageCanvas& c = *canvas_;
    drawBand(c, 60, 90);
    drawCentred(c, kMargin - 70, appointmentsPrintTitle(), title_font_);
    y_ = kMargin - 70 + h_ + 23;
    // x0_ already holds LinkerRand, so the columns move by twice the setting; add() does the same,
    // which keeps titles and data in step.
    const qint64 xh = x0_ + 10 + ctx_.block.LinkerRand;
    put(c, xh, y_, QStringLiteral("Datum"), body_);
    put(c, xh + 85, y_, QStringLiteral("Zeit"), body_);
    put(c, xh + 165, y_, QStringLiteral("Hinweis"), body_);
    put(c, xh + 385, y_, QStringLiteral("Für wen"), body_);
    put(c, xh + 545, y_, QStringLiteral("Termin"), body_);
    put(c, xh + 675, y_, QStringLiteral("Vorlauf"), body_);
    y_ += 10;
    put(c, 720, 40, kSeite + QString::number(page_), body_);
    put(c, 8, 40, QStringLiteral("Erstellt am:"), body_);
    put(c, 100, 40, text::formatDate(ctx_.today), body_);
    y_ += 10;
}

// Here y_ is the height of the line printed last, so each call moves down first and then draws.
// The event list works the other way round, with y_ at the next free line.
void AppointmentLayout::add(const storage::AppointmentRecord& rec) {
    if (full_) {
        newPage();
    }
    const qint64 step = qint64(ctx_.block.Zeilenabstand) + h_ - 2;
    ++counter_;
    y_ += step;
    if (y_ + bodyHeight_ > kBottomLine) {
        newPage();
        // The page change has reset counter_ and y_, so the count and the step made before it are
        // applied again for the new page.
        ++counter_;
        y_ += step;
    }
    const qint64 xa = x0_ + ctx_.block.LinkerRand;
    PageCanvas& c = *canvas_;
    put(c, xa, y_, rec.Datum.trimmed(), body_);
    put(c, xa + 80, y_, rec.Zeit.trimmed(), body_);
    put(c, xa + 130, y_, fitColumn(c, body_, text::padText(rec.Hinweis, -25), 220 - kColumnGap), body_);
    put(c, xa + 350, y_, fitColumn(c, body_, text::padText(rec.FuerWen, -30), 160 - kColumnGap), body_);
    put(c, xa + 510, y_, fitColumn(c, body_, text::padText(rec.Termin, -30), 150 - kColumnGap), body_);
    put(c, xa + 660, y_, text::padInt(rec.Vorlauf, 6) + QStringLiteral(" Tage"), body_);
    if (counter_ >= lines_) {
        full_ = true;
    }
}

// --- the jobs on the files ------------------------------------------------------------------------

storage::IoResult printRecord(PageSink& sink, const JobContext& ctx, const storage::DataFolder& folder,
                              qint64 number) {
    EventRecord rec;
    const storage::IoResult io = storage::ereignis_lesen(folder, ctx.book, number, rec);
    if (!io) {
        // A failed read may leave some fields set; the empty record makes sure none of them are
        // printed. The page with its labels still comes out, and the error goes back to the
        // caller.
        rec = EventRecord{};
    }
    layoutRecord(sink, ctx, number, rec);
    return io;
}

EventListJob::EventListJob(PageSink& sink, const JobContext& ctx, const storage::DataFolder& folder,
                           const std::optional<QString>& category)
    : category_(category), layout_(sink, ctx, category ? categoryPrintTitle(*category) : bookPrintTitle(),
                                   category ? EventListLayout::Counting::RecordsOnly
                                            : EventListLayout::Counting::RecordsAndDescriptionLines),
      reader_(std::make_unique<storage::EventBookReader>(folder, ctx.book)) {
    // The header page is begun before the book is opened, so even a missing or unreadable book
    // gives one complete page.
    layout_.begin();
    const storage::IoResult opened = reader_->open();
    // A missing book gives the header page alone.
    if (reader_->missing() || !opened) {
        // A missing book counts as success, whatever open() returned; any other failure is kept as
        // the result.
        result_ = reader_->missing() ? storage::IoResult::success() : opened;
        layout_.finish();
        done_ = true;
    }
}

// Destroying reader_ needs the complete type of the reader, which is known here.
EventListJob::~EventListJob() = default;

// Reads up to the given number of records and returns whether the job must be called again.
// Records of other categories use up the number too, so a step can print nothing. The end shows
// only when a read fails: a book of 1024 records needs a second step(1024). A step of 0 makes no
// progress.
bool EventListJob::step(int records) {
    for (int i = 0; i < records && !done_; ++i) {
        if (!reader_->next(rec_)) {
            // next() gives false both at the end of the book and on a read error; status() tells
            // them apart. The pages printed so far are finished in either case.
            result_ = reader_->status();
            layout_.finish();
            done_ = true;
            break;
        }
        if (!category_ || events::categoryMatches(rec_.Rubrik, *category_)) {
            layout_.add(rec_);
        }
    }
    return !done_;
}

storage::IoResult printEvents(PageSink& sink, const JobContext& ctx, const storage::DataFolder& folder,
                              const std::optional<QString>& category) {
    EventListJob job(sink, ctx, folder, category);
    while (job.step(1024)) {
    }
    return job.result();
}

storage::IoResult printAppointments(PageSink& sink, const JobContext& ctx,
                                    const storage::DataFolder& folder) {
    AppointmentLayout layout(sink, ctx);
    layout.begin();
    const storage::IoResult io =
        storage::termine_lesen(folder, [&](qint64, const storage::AppointmentRecord& rec) {
            layout.add(rec);
            return true;
        });
    // Runs after a read error too, so the page begun above is always ended and the appointments
    // read until then stay printed.
    layout.finish();
    return io;
}

} // namespace chronik::printing
