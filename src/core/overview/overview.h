#pragma once
// The three overviews of the data screen, computed from the book and Termin.trm without widgets:
// 0 the categories with their counts and year ranges, 1 the event reminders that are due or coming,
// 2 every general appointment. Each overview yields its title rows, its column kinds and its rows
// as the texts the grid shows.
#include "core/reminder/duerule.h"
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace chronik::overview {

// The overview shown; Uebersicht of the owner record.
enum class Uebersicht { Rubriken = 0, EreignisTermine = 1, AllgemeineTermine = 2 };

// The title bar text and the button caption of each overview.
QString overviewTitle(Uebersicht which);
QString overviewButtonCaption(Uebersicht which);

// How a column is described to the grid: its title rows, its type ("I" integer, "D" date, " " text)
// and its data alignment (the grid's flags: 36 left, 37 centred).
struct ColumnSpec {
    QString title1;
    QString title2; // overviews 0 and 1 have two title rows
    char typ = ' ';
    int datAlign = 36;
};
QList<ColumnSpec> overviewColumns(Uebersicht which);
// Fixed title rows of the grid: 2 for overviews 0 and 1, 1 for overview 2.
int titleRows(Uebersicht which);

// --- Overview 0 ----------------------------------------------------------------------------------

struct CategoryRow {
    QString rubrik;
    qint64 anzahl = 0;
    QString vonJahr; // year of the category's first record with a Wann after " "
    QString bisJahr; // year of its last record (empty when that Wann is empty)
    qint64 termine = 0;
    // The five cells: the category, the count, "%10s" of both years, "%10d" of the reminders.
    QStringList cells() const;
};

// Collects the category rows in one pass over the book. A category is listed once, in the spelling
// met first (letter case ignored); its figures count only the records of exactly that spelling.
class CategoryCollector {
public:
    void add(const QString& rubrik, const QString& wann, const QString& termin);
    // The rows in the list's text order (letter case ignored) for locale.
    QList<CategoryRow> rows(const QLocale& locale) const;

private:
    struct Stats {
        qint64 anzahl = 0;
        QString vonJahr;
        bool vonGesetzt = false;
        bool lastEmpty = true;     // the last Wann is empty
        char16_t lastYear[4] = {}; // the year characters of the last Wann
        quint8 lastYearLength = 0;
        qint64 termine = 0;
    };
    // One entry per category as the list merges them: the spellings that are one text once blanks at
    // both ends are removed and letter case is ignored count together.
    std::vector<Stats> stats_;
    QHash<QString, qsizetype> index_;  // exact spelling -> stats_
    QHash<QString, qsizetype> merged_; // trimmed, case-folded spelling -> stats_
    QSet<QString> listed_;             // folded spellings already in the list
    QStringList list_;                 // spellings met first
    QString lastSpelling_;             // the spelling of the record before
    qsizetype last_ = -1;              // its entry
};

// --- Overview 1 ----------------------------------------------------------------------------------

struct ReminderParams {
    QDate today;
    int tageDatenbild = 0;    // days after its date a reminder stays listed
    bool alleTermine = false; // every reminder, of any date
};

// Whether a reminder text is listed: it sorts after " . .   ." byte by byte, reads as a date, and
// alleTermine is set or the date plus tageDatenbild days is on or after today.
bool listableReminder(const QString& termin, const ReminderParams& params);

// The overview line of a reminder: its day number right-aligned in 10 characters, then event,
// category and event date, each padded with blanks and cut to 25, 25 and 10 characters.
QString reminderLine(const QDate& termin, const QString& ereignis, const QString& rubrik,
                     const QString& wann);

struct ReminderRow {
    QString rubrik;
    QString ereignis;
    QString wann; // the event date, trimmed
    QDate termin;
    qint64 tageBisTermin = 0;
    // The five cells: category, event, "%10s" of the event date, "%10s" of the reminder date,
    // "%10s" of the days left written "%4d".
    QStringList cells() const;
};
// Takes an overview line apart again (characters 1-10, 11-35, 36-60, 61-70, trimmed).
ReminderRow reminderRowFromLine(const QString& line, const QDate& today);

class ReminderCollector {
public:
    explicit ReminderCollector(ReminderParams params) : params_(params) {}
    void add(const QString& rubrik, const QString& ereignis, const QString& wann, const QString& termin);
    // The date of a reminder that is listed; nullopt for one that is not.
    std::optional<QDate> listedDate(const QString& termin) const;
    // Adds a reminder whose date listedDate gave.
    void add(const QDate& date, const QString& rubrik, const QString& ereignis, const QString& wann);
    // The rows sorted by their lines (letter case ignored): reminder date, event, category, date.
    QList<ReminderRow> rows(const QLocale& locale) const;
    // The same rows as their five cells (ReminderRow::cells), made without the rows in between.
    QList<QStringList> rowCells(const QLocale& locale) const;
    qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }

private:
    // A listed reminder: its line in lines_ (the row's fields are taken from the line, where they
    // stand cut and padded, from shift + 10, + 35 and + 60).
    struct Entry {
        qint64 day = 0;
        qsizetype at = 0;
        int len = 0;
        int shift = 0; // characters of a day number longer than ten
    };
    QStringView lineOf(const Entry& e) const;
    QStringView fieldOf(const Entry& e, int from, int width) const;
    std::vector<qsizetype> order(const QLocale& locale) const;

    ReminderParams params_;
    QString lines_; // the lines of all listed reminders, one after the other
    std::vector<Entry> entries_;
    QSet<QString> folded_; // the case folding of each listed line
};

// Whether the date cell of a data row is highlighted: it reads as a date of today or earlier.
bool highlightDateCell(const QString& cell, const QDate& today);

// --- Overview 2 ----------------------------------------------------------------------------------

struct AppointmentFields {
    QString datum;
    QString zeit;
    QString hinweis;
    QString fuerWen;
    QString termin;
    int vorlauf = 0;
};
// The seven cells of appointment number nr (1-based): nr, Datum and Zeit trimmed, "%-10s" of
// Hinweis, FuerWen and Termin, "%4d" of Vorlauf.
QStringList appointmentCells(int nr, const AppointmentFields& a);

// --- Reading -------------------------------------------------------------------------------------

struct OverviewFill {
    bool bookMissing = false; // overviews 0 and 1: the grid keeps its previous content
    storage::IoResult io = storage::IoResult::success(); // a read error: the rows read so far
    QList<QStringList> rows;                             // data rows; empty = the one empty data row
    QList<reminder::AppointmentRule> appointmentRules;   // overview 2: per record, for the highlight
};

// Overview 0 or 1 of book (Bildschirm_einlesen's rows), in one pass over the book.
OverviewFill readEventOverview(const storage::DataFolder& folder, const QString& book, Uebersicht which,
                               const ReminderParams& params, const QLocale& locale);

// Overview 2 (Termindaten's rows): every appointment of Termin.trm in file order. A missing file
// gives no row and is not created.
OverviewFill readAppointmentOverview(const storage::DataFolder& folder);

} // namespace chronik::overview
