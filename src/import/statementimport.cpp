/*
 * Turns the transactions of a statement into the events of a book. prepareImport reads the book
 * once, so that the history, the entries for matching and the category list are complete before a
 * row is built, then joins the rules, the duplicate matching and the currency check into one
 * status and tick per row. importRows takes such rows back, tests the ticked ones once more and
 * hands them to storage in a single insert. Rules live in a text file of their own, which
 * readRules and appendRule keep in the same format.
 */
#include "import/statementimport.h"

#include "core/events/picklists.h"
#include "core/storage/safewriter.h"
#include "core/text/cp1252.h"
#include "core/text/datetext.h"
#include "core/text/numbers.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

namespace chronik::import {

using storage::EventRecord;
using storage::IoResult;

namespace {

// Longest texts, in characters, of the record's fields. Rules and history are both cut to
// kRubrikChars, so a category has the same form whichever of them gave it.
constexpr int kEreignisChars = 30, kRubrikChars = 20, kWoChars = 30, kBeschreibungChars = 10000;

// The text without control characters (line breaks and tabs become blanks), blanks at both ends gone.
QString clean(const QString& text) {
    // Each line break or tab gives one blank and inner blanks stay, so "A\r\nB" becomes "A" and
    // "B" with two blanks between them.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t') {
            out += u' ';
        } else if (c.category() != QChar::Other_Control) {
            out += c;
        }
    }
    return out.trimmed();
}

QString key(const QString& ereignis) {
    // add and categoryOf must both go through this, else "Miete" in the book and " MIETE " in a
    // statement would count as different events.
    return ereignis.trimmed().toCaseFolded();
}

qint64 centsOfRecord(double ausgaben, double einnahmen) {
    // Signed like Transaction::cents, so both sides compare as integers. Rounding is needed
    // because 0.29 * 100.0 gives slightly less than 29 and a plain cast would make it 28. Ausgaben
    // decides when it is not zero; Einnahmen is then not looked at.
    return ausgaben != 0 ? -std::llround(ausgaben * 100.0) : std::llround(einnahmen * 100.0);
}

} // namespace

std::optional<QString> bookCurrency(const QString& waehrung, const QLocale& locale) {
    const QString w = waehrung.trimmed();
    if (w.isEmpty()) {
        return locale.currencySymbol(QLocale::CurrencyIsoCode);
    }
    if (w.compare(QStringLiteral("EUR"), Qt::CaseInsensitive) == 0 || w == QStringLiteral("€")) {
        return QStringLiteral("EUR");
    }
    // Plain ASCII letters only: "usd" gives "USD", while "DM" (two letters) and "Fr." (a dot) fall
    // through to nullopt.
    if (w.size() == 3 && std::all_of(w.begin(), w.end(), [](QChar c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        })) {
        return w.toUpper();
    }
    return std::nullopt;
}

QString unknownCurrencyText(const QString& waehrung) {
    return QStringLiteral("Die Währung des Buchs („%1“) ist keine bekannte Währung.").arg(waehrung);
}

QString rulesFileName(const QString& book) {
    return book + QStringLiteral(".regeln");
}

QList<Rule> readRules(const storage::DataFolder& folder, const QString& book) {
    QList<Rule> rules;
    QFile f(folder.file(rulesFileName(book)));
    // A file that exists but cannot be opened also gives no rules here, unlike in appendRule,
    // where it is a failure.
    if (!f.open(QIODevice::ReadOnly)) {
        return rules;
    }
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        // Skips lines without a tab (-1) and lines that begin with one (0), as neither has a text
        // to look for.
        if (tab <= 0) {
            continue;
        }
        // Split at the first tab; further ones turn into blanks inside the category. clean also
        // takes off the carriage return that a file with Windows line ends leaves after the split.
        Rule r{clean(line.left(tab)), text::cutText(clean(line.mid(tab + 1)), kRubrikChars)};
        // An empty text is contained in every string, so such a rule would catch each transaction
        // and hide the rules after it.
        if (!r.text.isEmpty()) {
            rules.append(r);
        }
    }
    return rules;
}

IoResult appendRule(const storage::DataFolder& folder, const QString& book, const QString& text,
                    const QString& category) {
    const QString t = clean(text);
    if (t.isEmpty()) {
        return IoResult::success();
    }
    const QString path = folder.file(rulesFileName(book));
    QByteArray bytes;
    QFile f(path);
    if (f.exists()) {
        // The whole file is written anew below. Going on without the old bytes would replace all
        // earlier rules by the new one, so a failed read must end here.
        if (!f.open(QIODevice::ReadOnly)) {
            return IoResult::failure(storage::readFailedText(path));
        }
        bytes = f.readAll();
        f.close();
        // The last line may lack its line end. Without this, "A<TAB>B" followed by "C<TAB>D" would
        // run together into one rule with the category "BC D".
        if (!bytes.isEmpty() && !bytes.endsWith('\n')) {
            bytes += '\n';
        }
    }
    // clean has removed tabs and line breaks from both parts, so the tab and the line end added
    // here are the only separators and readRules gets the same two texts back.
    bytes += (t + u'\t' + text::cutText(clean(category), kRubrikChars) + u'\n').toUtf8();
    return storage::writeWholeFile(path, bytes);
}

void CategoryHistory::add(const QString& ereignis, const QString& rubrik) {
    // Counts records without a category too; only the order of the numbers matters, as last is
    // compared but never shown.
    ++seen_;
    const QString category = rubrik.trimmed();
    if (category.isEmpty()) {
        return;
    }
    // Reached only with a category, so a list in uses_ is never left empty.
    QList<Use>& uses = uses_[key(ereignis)];
    for (Use& u : uses) {
        if (u.category == category) {
            ++u.count;
            u.last = seen_;
            return;
        }
    }
    uses.append({category, 1, seen_});
}

QString CategoryHistory::categoryOf(const QString& ereignis) const {
    const auto it = uses_.constFind(key(ereignis));
    if (it == uses_.constEnd()) {
        return QString();
    }
    const Use* best = nullptr;
    for (const Use& u : *it) {
        // Each add has its own number, so two categories of one Ereignis never share last and the
        // choice is unambiguous. With "Essen" used 3 times, last at 40, and "Haushalt" 3 times,
        // last at 52, "Haushalt" wins.
        if (!best || u.count > best->count || (u.count == best->count && u.last > best->last)) {
            best = &u;
        }
    }
    return best ? best->category : QString();
}

QString nameOf(const Transaction& t) {
    const QString name = clean(t.name);
    // Tested after cleaning, so a name of blanks or control characters also gives way to the
    // purpose. The result can still be empty when the first purpose line is blank.
    if (!name.isEmpty() || t.purpose.isEmpty()) {
        return name;
    }
    return clean(t.purpose.first());
}

EventRecord recordOf(const Transaction& t, PlaceChoice place) {
    EventRecord rec;
    rec.Ereignis = text::cutText(nameOf(t), kEreignisChars);
    switch (place) {
    case PlaceChoice::Empty:
        break;
    case PlaceChoice::OwnAccount:
        rec.Wo = text::cutText(clean(t.ownIban.isEmpty() ? t.ownAccount : t.ownIban), kWoChars);
        break;
    case PlaceChoice::OtherIban:
        rec.Wo = text::cutText(clean(t.iban), kWoChars);
        break;
    }
    // The sign moves into the choice of the column: -1234 cents become Ausgaben 12.34, which
    // centsOfRecord turns back into -1234, so a statement read again finds its own events. Zero
    // goes to Einnahmen.
    const double amount = double(std::llabs(t.cents)) / 100.0;
    if (t.cents < 0) {
        rec.Ausgaben = amount;
    } else {
        rec.Einnahmen = amount;
    }
    rec.Wann = t.date().isValid() ? text::formatDate(t.date()) : text::kBlankDate;
    rec.Termin = text::kBlankDate;
    rec.Vorlauf = 0;
    QStringList lines;
    for (const QString& p : t.purpose) {
        const QString line = clean(p);
        if (!line.isEmpty()) {
            lines.append(line);
        }
    }
    // The name is repeated here because Ereignis holds only its first 30 characters. The labelled
    // lines follow the purpose, so they are the first to go when the text is cut.
    const std::pair<const char*, QString> labelled[] = {{"Name: ", t.name},
                                                        {"IBAN: ", t.iban},
                                                        {"BIC: ", t.bic},
                                                        {"Buchungstext: ", t.bookingText},
                                                        {"Referenz: ", t.reference}};
    for (const auto& [label, value] : labelled) {
        const QString v = clean(value);
        if (!v.isEmpty()) {
            lines.append(QString::fromUtf8(label) + v);
        }
    }
    rec.Beschreibung = text::cutText(lines.join(QStringLiteral("\r\n")), kBeschreibungChars);
    return rec;
}

QString categoryFor(const Transaction& t, const QString& ereignis, const QList<Rule>& rules,
                    const CategoryHistory& history) {
    const QString name = clean(t.name);
    // The order of the rules decides before the place of the hit: an earlier rule found in a
    // purpose line beats a later one found in the name. Each purpose line is searched by itself,
    // so a text broken over two lines is not found.
    for (const Rule& r : rules) {
        if (name.contains(r.text, Qt::CaseInsensitive)) {
            // A rule with an empty category counts as a hit as well: it leaves Rubrik empty and
            // keeps the history from filling it.
            return r.category;
        }
        for (const QString& p : t.purpose) {
            if (p.contains(r.text, Qt::CaseInsensitive)) {
                return r.category;
            }
        }
    }
    return text::cutText(history.categoryOf(ereignis), kRubrikChars);
}

std::vector<qint64> matchDuplicates(const QList<Transaction>& transactions,
                                    const std::vector<BookEntry>& book, int toleranceDays) {
    // The readable entries of each amount, by day and then by position.
    std::map<qint64, std::vector<std::pair<qint64, qint64>>> byCents;
    for (qint64 i = 0; i < qint64(book.size()); ++i) {
        const BookEntry& e = book[std::size_t(i)];
        if (e.wann) {
            byCents[e.cents].push_back({e.wann->toJulianDay(), i});
        }
    }
    for (auto& [cents, entries] : byCents) {
        std::sort(entries.begin(), entries.end());
    }
    // One entry accounts for one transaction only. Of two equal debits on the same day with a
    // single entry in the book, the first is a duplicate and the second stays new.
    std::vector<bool> taken(book.size(), false);
    std::vector<qint64> match(std::size_t(transactions.size()), -1);
    for (qsizetype k = 0; k < transactions.size(); ++k) {
        const Transaction& t = transactions[k];
        const auto it = byCents.find(t.cents);
        if (it == byCents.end() || !t.date().isValid()) {
            continue;
        }
        const qint64 day = t.date().toJulianDay();
        qint64 best = -1, bestDistance = 0;
        for (const auto& [entryDay, index] : it->second) {
            const qint64 distance = std::llabs(entryDay - day);
            // With a tolerance of 3, a transaction on the 10th and equal amounts in the book on
            // the 8th and 12th, both lie 2 days off and the 8th is taken. A second such
            // transaction then gets the 12th. A tolerance of 0 asks for the same day.
            if (taken[std::size_t(index)] || distance > toleranceDays) {
                continue;
            }
            // Sorted by day: the first of the nearest distance is the earlier one.
            if (best < 0 || distance < bestDistance) {
                best = index;
                bestDistance = distance;
            }
        }
        if (best >= 0) {
            taken[std::size_t(best)] = true;
            match[std::size_t(k)] = best;
        }
    }
    return match;
}

QStringList refusalsOf(const EventRecord& rec) {
    QStringList out;
    const std::pair<const char*, const QString*> fields[] = {{"Ereignis", &rec.Ereignis},
                                                             {"Rubrik", &rec.Rubrik},
                                                             {"Wo", &rec.Wo},
                                                             {"Beschreibung", &rec.Beschreibung}};
    for (const auto& [label, value] : fields) {
        const QString refusal = text::cp1252Refusal(QString::fromUtf8(label), *value);
        if (!refusal.isEmpty()) {
            out.append(refusal);
        }
    }
    return out;
}

Preparation prepareImport(const storage::DataFolder& folder, const QString& book, const Statement& statement,
                          PlaceChoice place, int toleranceDays, const QString& waehrung,
                          const QLocale& locale) {
    Preparation prep;
    CategoryHistory history;
    std::vector<BookEntry> entries;
    // The book's category pick list, as capture offers it.
    events::PickList categories(locale);
    categories.sort();
    categories.beginAdding();
    // One pass feeds all three collections, in the order of the book, which the tie rule of
    // CategoryHistory relies on. The rows are built whether or not this read succeeds, so a caller
    // has to look at bookRead as well.
    prep.bookRead = storage::ereigniskoepfe_lesen(folder, book, [&](qint64, const storage::EventLeading& e) {
        history.add(e.Ereignis, e.Rubrik);
        entries.push_back({centsOfRecord(e.Ausgaben, e.Einnahmen), text::readDate(e.Wann)});
        categories.add(e.Rubrik);
        return true;
    });
    categories.endAdding();
    prep.categories = categories.items();
    const std::optional<QString> currency = bookCurrency(waehrung, locale);
    if (!currency) {
        prep.currencyNote = unknownCurrencyText(waehrung);
    }
    const QList<Rule> rules = readRules(folder, book);
    const std::vector<qint64> match = matchDuplicates(statement.transactions, entries, toleranceDays);
    for (qsizetype k = 0; k < statement.transactions.size(); ++k) {
        const Transaction& t = statement.transactions[k];
        ImportRow row;
        row.transaction = t;
        row.record = recordOf(t, place);
        // The history is asked with the cut Ereignis, the form in which an imported event stands
        // in the book. The full name of a longer one would not be found.
        row.record.Rubrik = categoryFor(t, row.record.Ereignis, rules, history);
        // A duplicate stays InBook whatever its currency. After that a transaction without a
        // currency is taken to be in the book's own; if the book's currency is unknown, no row
        // remains New.
        if (match[std::size_t(k)] >= 0) {
            row.status = RowStatus::InBook;
        } else if (!t.currency.isEmpty() &&
                   (!currency || t.currency.compare(*currency, Qt::CaseInsensitive) != 0)) {
            row.status = RowStatus::OtherCurrency;
        } else if (t.currency.isEmpty() && !currency) {
            row.status = RowStatus::OtherCurrency;
        }
        row.ticked = statement.ok() && row.status == RowStatus::New && refusalsOf(row.record).isEmpty();
        prep.rows.append(row);
    }
    return prep;
}

IoResult importRows(const storage::DataFolder& folder, const QString& book, const QList<ImportRow>& rows,
                    storage::BookDateIndex* dates, int* imported, int* refused) {
    std::vector<EventRecord> recs;
    int refusedCount = 0;
    for (const ImportRow& row : rows) {
        if (!row.ticked) {
            continue;
        }
        // Only the tick selects a row, not its status, so a ticked duplicate is inserted too. Both
        // tests run on the record as it is now, and an unreadable Wann counts as refused like a
        // character that cannot be saved.
        if (!refusalsOf(row.record).isEmpty() || !text::readDate(row.record.Wann)) {
            ++refusedCount;
            continue;
        }
        recs.push_back(row.record);
    }
    const IoResult r = storage::insertEvents(folder, book, recs, dates);
    // A failed insert reports 0 imported, while refused keeps its count. Either pointer may be
    // null.
    if (imported) {
        *imported = r ? int(recs.size()) : 0;
    }
    if (refused) {
        *refused = refusedCount;
    }
    return r;
}

QString importedText(int imported, int duplicates, int refused) {
    // The number of duplicates has to come from the caller, since importRows does not count them.
    return QStringLiteral("Importiert: %1\nSchon im Buch, ausgelassen: %2\nAbgewiesen: %3")
        .arg(imported)
        .arg(duplicates)
        .arg(refused);
}

} // namespace chronik::import
