#pragma once
// The four printed lists: one record, one category, the whole book and the general appointments,
// laid out page by page onto a PageSink in page pixels. The layouts read the books and Termin.trm
// themselves, record by record, and never hold more than one record.
#include "core/printing/page.h"
#include "core/storage/appointments.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "core/storage/ioresult.h"
#include "core/storage/owner.h"
#include "core/storage/printersettings.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace chronik::printing {

// Nothing is drawn below this line: PageHeight - MarginBottom.
inline constexpr int kBottomLine = kPageHeight - kMargin;
// The header band's colour.
inline constexpr Rgb kBandColour = 0xE9E7E0;

// What every job needs besides its records.
struct JobContext {
    storage::PrinterBlock block; // the job's block of Drucker.drk
    storage::OwnerRecord owner;  // for the header's "Ereignisbuch von"
    QString book;                // the active book's name
    QDate today;                 // from the Platform clock
    QLocale locale;              // for the money texts
};

// The print titles of the four jobs (also their windows' titles while the job is shown).
QString recordPrintTitle(qint64 number);
QString categoryPrintTitle(const QString& category);
QString bookPrintTitle();
QString appointmentsPrintTitle();
// The single-record layout's second title line, which also becomes the window title.
QString recordOwnerLine(const storage::OwnerRecord& owner);

// The block's fonts: the title in the block's font, bold, size + 3; the body in the block's font.
PrintFont titleFont(const storage::PrinterBlock& block);
PrintFont bodyFont(const storage::PrinterBlock& block);
// The font the descriptions are wrapped for: Tahoma 8 points.
PrintFont wrapFont();
// The width descriptions are wrapped for: 643 + 2 x B - M pixels (pagePixel clamps it).
int wrapWidth(const storage::PrinterBlock& block);
// Breaks text the way a multi-line text box without scroll bars does: at every line break (CR LF,
// or a lone CR or LF), and at the last blank that keeps a line within width; a word wider than the
// box is broken at its edge. An empty text gives no lines.
QStringList wrapDescription(const QString& text, const TextMetrics& metrics, const PrintFont& font,
                            int width);

// One record on one page (continued on further pages when its description does not fit).
void layoutRecord(PageSink& sink, const JobContext& ctx, qint64 number, const storage::EventRecord& rec);

// A list printed record by record: begin(), add() for each listed record, finish(). What the lists
// share: the job's fonts and left edge, the pages drawn and the lines counted on the page.
class PagedLayout {
public:
    virtual ~PagedLayout() = default;
    void begin();
    void finish();
    int pageCount() const { return page_; }

protected:
    PagedLayout(PageSink& sink, const JobContext& ctx);
    // Draws the band, the title and the column heads of the page begun, and sets y_ below them.
    virtual void header() = 0;
    // Ends the page and begins the next one with its header; the page's line count starts at 0.
    void newPage();

    PageSink& sink_;
    const JobContext& ctx_;
    PageCanvas* canvas_ = nullptr;
    PrintFont title_font_;
    PrintFont body_;
    int h_ = 0;
    int bodyHeight_ = 0;
    // The left edge and the line's top, from settings without limits: 64 bits, clamped at drawing.
    qint64 x0_ = 0;
    qint64 y_ = 0;
    int page_ = 0;
    int counter_ = 0;
    int lines_ = 1;
    bool full_ = false;
};

// The whole book and the category list. The whole-book list counts every description line towards
// the lines per page, the category list counts records only.
class EventListLayout : public PagedLayout {
public:
    enum class Counting { RecordsAndDescriptionLines, RecordsOnly };
    EventListLayout(PageSink& sink, const JobContext& ctx, QString title, Counting counting);
    void add(const storage::EventRecord& rec);

private:
    void header() override;
    // Starts a new page when a line of height lineHeight at y would pass the bottom line.
    void makeRoom(int lineHeight);

    QString title_;
    Counting counting_;
};

// The general appointments, one line each.
class AppointmentLayout : public PagedLayout {
public:
    AppointmentLayout(PageSink& sink, const JobContext& ctx);
    void add(const storage::AppointmentRecord& rec);

private:
    void header() override;
};

// The whole-book or category job laid out a slice at a time, so that a window can show the first
// page while the rest is still being laid out. The book is read record by record into one reused
// record. step() lays out at most records listed or skipped records and says whether the job goes on.
class EventListJob {
public:
    EventListJob(PageSink& sink, const JobContext& ctx, const storage::DataFolder& folder,
                 const std::optional<QString>& category);
    ~EventListJob();
    EventListJob(const EventListJob&) = delete;
    EventListJob& operator=(const EventListJob&) = delete;

    bool step(int records);
    bool done() const { return done_; }
    // The read's outcome once done: a failed read keeps the pages drawn so far.
    const storage::IoResult& result() const { return result_; }

private:
    std::optional<QString> category_;
    EventListLayout layout_;
    std::unique_ptr<storage::EventBookReader> reader_;
    storage::EventRecord rec_;
    storage::IoResult result_ = storage::IoResult::success();
    bool done_ = false;
};

// The jobs on the files: record number of the book, the whole book or one category (category set),
// and Termin.trm. A missing file gives the header page alone; a failed read keeps the pages drawn so
// far and is returned.
storage::IoResult printRecord(PageSink& sink, const JobContext& ctx, const storage::DataFolder& folder,
                              qint64 number);
storage::IoResult printEvents(PageSink& sink, const JobContext& ctx, const storage::DataFolder& folder,
                              const std::optional<QString>& category);
storage::IoResult printAppointments(PageSink& sink, const JobContext& ctx, const storage::DataFolder& folder);

} // namespace chronik::printing
