// kontoimport: imports a bank statement into an event book of the data folder in which this program
// lies, without a window.
//
//   kontoimport [--format NAME] [--toleranz TAGE] [--probe] DATEI BUCH
//   kontoimport --formate
//
// Transactions already in the book and those in another currency are left out; the book's rules
// give the categories. --probe prints one line per transaction and writes nothing.
// Exit codes: 0 imported, 1 nothing to import, 2 a file could not be read or written, 3 Ereignis
// runs with this data folder, 64 wrong arguments.
#include "core/events/eventlist.h"
#include "core/storage/datafolder.h"
#include "core/storage/eventbook.h"
#include "core/storage/folderlock.h"
#include "core/storage/owner.h"
#include "core/text/numbers.h"
#include "import/formats.h"
#include "import/statementimport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cstdio>

namespace {

// Messages go to standard error, which leaves standard output to the format list and the preview
// rows, so a caller can pipe those. It is also handed to takeLockForTool as the output for that
// function's messages.
void say(const QString& text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
}

void print(const QString& text) {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stdout);
}

const QString kUsage =
    QStringLiteral("Aufruf: kontoimport [--format NAME] [--toleranz TAGE] [--probe] DATEI BUCH\n"
                   "       kontoimport --formate");

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace chronik;

    QString formatName, file, book;
    int tolerance = 2;
    bool probe = false;
    const QStringList args = app.arguments().mid(1);
    // --formate counts only as the sole argument. Next to others it reaches the loop below, where
    // no branch takes it, and ends in the usage text with 64.
    if (args == QStringList{QStringLiteral("--formate")}) {
        for (const import::Format& f : import::statementFormats()) {
            print(f.name + u'\t' + f.title);
        }
        return 0;
    }
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A second --format after a non-empty name, or one without a value behind it, falls
        // through to the usage branch. An empty value leaves formatName empty, which means
        // detection as if the option were absent.
        if (a == QStringLiteral("--format") && i + 1 < args.size() && formatName.isEmpty()) {
            formatName = args[++i];
        } else if (a == QStringLiteral("--toleranz") && i + 1 < args.size()) {
            bool ok = false;
            // ++i steps over the value so that the loop does not take it for DATEI or BUCH. toInt
            // yields 0 for text such as "abc", so only ok tells that apart from a real 0.
            tolerance = args[++i].toInt(&ok);
            if (!ok || tolerance < 0 || tolerance > 7) {
                say(QStringLiteral("Die Toleranz ist 0 bis 7 Tage."));
                say(kUsage);
                return 64;
            }
        } else if (a == QStringLiteral("--probe")) {
            probe = true;
        } else if (!a.startsWith(QStringLiteral("--")) && !a.isEmpty()) {
            positional.append(a);
        } else {
            say(kUsage);
            return 64;
        }
    }
    // The order decides the meaning: the statement comes first, the book second. Options may stand
    // before, between or after them.
    if (positional.size() != 2) {
        say(kUsage);
        return 64;
    }
    file = positional[0];
    book = positional[1];

    // Stays empty without --format; the statement's format is then detected from the file.
    std::optional<import::Format> format;
    if (!formatName.isEmpty()) {
        for (const import::Format& f : import::statementFormats()) {
            if (f.name.compare(formatName, Qt::CaseInsensitive) == 0) {
                format = f;
            }
        }
        if (!format) {
            say(QStringLiteral("Das Format „%1“ gibt es nicht; kontoimport --formate nennt die Formate.")
                    .arg(formatName));
            return 64;
        }
    }

    const storage::DataFolder folder(QCoreApplication::applicationDirPath());
    // The plain-name test comes first, so a name that fails it is never looked up on the disk.
    if (!storage::DataFolder::isPlainName(book) || !QFileInfo::exists(storage::bookPath(folder, book))) {
        say(QStringLiteral("Das Ereignisbuch „%1“ gibt es nicht.").arg(book));
        return 1;
    }
    // From here on the owner file, the preparation and the import all use the name as the book's
    // path spells it, not as it was typed.
    book = QFileInfo(storage::bookPath(folder, book)).completeBaseName();

    // The lock first: nothing may change the book between reading it and writing it.
    storage::FolderLock lock(folder);
    // A preview writes nothing and runs without the lock. The lock object is declared outside this
    // block so that it lives on through the import. A refusal carries the exit code to return.
    if (!probe) {
        if (const std::optional<int> refused = storage::takeLockForTool(lock, say)) {
            return *refused;
        }
    }

    // Only an existing owner file is read (reading a missing one would create it). One that cannot be
    // read could hide a password: refused, too.
    QString waehrung;
    if (folder.exists(storage::ownerFileName(book))) {
        storage::OwnerRecord owner;
        const storage::IoResult ownerIo = storage::stamm_lesen(folder, book, owner);
        if (!ownerIo) {
            say(ownerIo.reason());
            return 2;
        }
        if (owner.hatPasswort()) {
            say(QStringLiteral("Das Ereignisbuch „%1“ ist durch ein Passwort geschützt; Kontoauszüge werden "
                               "nur im Programm importiert.")
                    .arg(book));
            return 1;
        }
        // Without an owner file the currency stays empty and goes to prepareImport like that.
        waehrung = owner.Waehrung;
    }

    // isFile is false for a folder too, so a folder given as DATEI ends here as well.
    if (!QFileInfo(file).isFile()) {
        say(import::unreadableText(file, QStringLiteral("Die Datei gibt es nicht.")));
        return 2;
    }
    const import::Statement statement =
        format ? import::readStatement(file, *format) : import::readDetected(file);
    // A statement that failed part of the way is not imported at all, even if some transactions
    // were read; the second message is for that case.
    if (!statement.ok()) {
        say(import::failureText(file, statement));
        if (!statement.transactions.isEmpty()) {
            say(import::partlyReadText());
        }
        return 2;
    }
    // Tells the user when an AqBanking format was read with another profile than the chosen one.
    // The conditional guards the access to format, because this comparison runs before format
    // itself is tested.
    if (statement.readBy != (format ? format->profile.profile : QString()) && format &&
        format->kind == import::Format::AqBanking) {
        say(QStringLiteral("Gelesen mit dem Profil „%1“.").arg(statement.readBy));
    }

    const QLocale locale = text::localeOrGerman(QLocale::system());
    // Preview and import both work on these rows, so --probe shows the statuses the import would
    // start from.
    const import::Preparation prep = import::prepareImport(
        folder, book, statement, import::PlaceChoice::Empty, tolerance, waehrung, locale);
    if (!prep.bookRead) {
        say(prep.bookRead.reason());
        return 2;
    }
    if (!prep.currencyNote.isEmpty()) {
        say(prep.currencyNote);
    }
    int duplicates = 0, otherCurrency = 0;
    for (const import::ImportRow& row : prep.rows) {
        // Each comparison adds 0 or 1: rows New, InBook, InBook give duplicates 2 and
        // otherCurrency 0.
        duplicates += row.status == import::RowStatus::InBook;
        otherCurrency += row.status == import::RowStatus::OtherCurrency;
    }
    if (probe) {
        for (const import::ImportRow& row : prep.rows) {
            const QStringList cells =
                events::listRow(0, row.record.leading(), events::ListMode::WholeBook, locale);
            QString line;
            // Both end columns are included. Every cell is closed by #, the status too, so cells
            // "a " and "b" of a new row would give "a#b#neu#".
            for (int c = events::kColEreignis; c <= events::kColVorlauf; ++c) {
                line += cells[c].trimmed() + u'#';
            }
            switch (row.status) {
            case import::RowStatus::New:
                line += QStringLiteral("neu#");
                break;
            case import::RowStatus::InBook:
                line += QStringLiteral("schon im Buch#");
                break;
            case import::RowStatus::OtherCurrency:
                line += QStringLiteral("andere Währung#");
                break;
            }
            print(line);
        }
        return 0;
    }
    int imported = 0, refused = 0;
    const storage::IoResult io = import::importRows(folder, book, prep.rows, nullptr, &imported, &refused);
    // The reasons for refused rows are printed before io is checked, so they appear even when the
    // import failed. Rows that were not ticked were never candidates and are passed over.
    for (const import::ImportRow& row : prep.rows) {
        if (row.ticked) {
            for (const QString& r : import::refusalsOf(row.record)) {
                say(r);
            }
        }
    }
    if (!io) {
        say(io.reason());
        return 2;
    }
    say(import::importedText(imported, duplicates, refused));
    if (otherCurrency > 0) {
        say(QStringLiteral("In anderer Währung, ausgelassen: %1").arg(otherCurrency));
    }
    // A statement whose transactions are all in the book already imports 0 rows and returns 1,
    // though nothing failed.
    return imported > 0 ? 0 : 1;
}
