#pragma once
// From a read statement to the events of a book: the records built from the transactions, the
// categories found by rules and by the book's history, the duplicates already in the book, the
// currency check, and the one rewrite that inserts the chosen transactions.
#include "core/storage/bookdateindex.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "core/storage/ioresult.h"
#include "import/transaction.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

namespace chronik::import {

// What goes into Wo.
enum class PlaceChoice { Empty, OwnAccount, OtherIban };

// The ISO code of the book's currency (the owner record's Waehrung): "EUR", "Eur", "eur" and "€"
// are euro, other three letters that code, empty the locale's currency; nullopt for any other text.
std::optional<QString> bookCurrency(const QString& waehrung, const QLocale& locale);
// The preview's note for a Waehrung that names no currency.
QString unknownCurrencyText(const QString& waehrung);

// The rules file "<book>.regeln" beside the book: one rule a line, "Text<TAB>Rubrik", UTF-8.
QString rulesFileName(const QString& book);
struct Rule {
    QString text;
    QString category; // cut to 20 characters
};
// The rules of the book; a missing file is no rule.
QList<Rule> readRules(const storage::DataFolder& folder, const QString& book);
// Appends a rule through the crash-safe writer (tabs and line breaks in text or category become
// blanks); an empty text stores nothing.
storage::IoResult appendRule(const storage::DataFolder& folder, const QString& book, const QString& text,
                             const QString& category);

// The category of each Ereignis (trimmed, ignoring case) used most often in the book, on a tie the
// one used last.
class CategoryHistory {
public:
    void add(const QString& ereignis, const QString& rubrik);
    QString categoryOf(const QString& ereignis) const;

private:
    struct Use {
        QString category;
        int count = 0;
        qint64 last = 0;
    };
    QHash<QString, QList<Use>> uses_;
    qint64 seen_ = 0;
};

// The book's records as the matching needs them: signed cents and the day of Wann.
struct BookEntry {
    qint64 cents = 0;
    std::optional<QDate> wann; // nullopt: Wann does not read as a date, the entry never matches
};

enum class RowStatus { New, InBook, OtherCurrency };

struct ImportRow {
    Transaction transaction;
    storage::EventRecord record;
    RowStatus status = RowStatus::New;
    bool ticked = false;
};

// The Ereignis of a transaction: the other party's name, else the first purpose line.
QString nameOf(const Transaction& t);
// The record a transaction gives (category left empty).
storage::EventRecord recordOf(const Transaction& t, PlaceChoice place);
// The first fitting rule's category, else the history's, else empty.
QString categoryFor(const Transaction& t, const QString& ereignis, const QList<Rule>& rules,
                    const CategoryHistory& history);

// Marks each transaction that an unmatched book entry of the same cents within tolerance days
// matches: in the statement's order, each takes the nearest such entry (the earlier on a tie).
// Returns, per transaction, the index of the entry it matched or -1.
std::vector<qint64> matchDuplicates(const QList<Transaction>& transactions,
                                    const std::vector<BookEntry>& book, int toleranceDays);

// The characters Windows-1252 cannot hold in the record's texts, as the refusal texts of their fields
// (empty when it can be saved).
QStringList refusalsOf(const storage::EventRecord& rec);

// Everything the preview and the tool need: the rows, and what reading the book found.
struct Preparation {
    QList<ImportRow> rows;
    QStringList categories; // the book's categories, for the pick list
    QString currencyNote;   // set when the book's Waehrung names no currency
    storage::IoResult bookRead = storage::IoResult::success();
};

// Reads the book (its history, entries and categories) and builds the rows: a partly read statement
// ticks nothing; otherwise new rows in the book's currency are ticked.
Preparation prepareImport(const storage::DataFolder& folder, const QString& book, const Statement& statement,
                          PlaceChoice place, int toleranceDays, const QString& waehrung,
                          const QLocale& locale);

// Inserts the records of the ticked rows that Windows-1252 can hold, in the statement's order, in one
// rewrite; *imported and *refused receive the counts.
storage::IoResult importRows(const storage::DataFolder& folder, const QString& book,
                             const QList<ImportRow>& rows, storage::BookDateIndex* dates, int* imported,
                             int* refused);

// The message after an import.
QString importedText(int imported, int duplicates, int refused);

} // namespace chronik::import
