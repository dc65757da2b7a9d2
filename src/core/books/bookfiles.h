#pragma once
// The files of an event book, <name>.was and <name>.sti in the data folder, found ignoring letter
// case, and the rules of creating and deleting books that need no window.
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QString>

namespace chronik::books {

// The book's two files as they are now in the data folder.
struct BookFiles {
    QString name;      // the book name to use: the spelling of an existing event (else owner) file
    QString eventPath; // the existing <name>.was, or the path a new one gets
    QString ownerPath; // the same for <name>.sti
    bool eventExists = false;
    bool ownerExists = false;
};
// typed is a name that checkBookName accepted.
BookFiles findBookFiles(const storage::DataFolder& folder, const QString& typed);

// The book name of a list entry "<name>.was": the entry without its last four characters.
QString bookNameOfEntry(const QString& entry);

// The entries of the switch and delete dialogs: the "*.was" files of the folder, with extension.
QStringList bookEntries(const storage::DataFolder& folder);

// Removes the book's <name>.was, <name>.sti and <name>.regeln (import rules), each when the data folder holds
// a file of that name (ignoring case). Nothing else is touched: no pattern, no folder. Both are tried; the
// result fails when a file that exists could not be removed.
storage::IoResult deleteBookFiles(const storage::DataFolder& folder, const QString& name);

// What follows a deletion.
enum class AfterDelete {
    KeepActive,    // another book was deleted, or the last one: the remembered book stays active
    ChooseAnother, // the active book was deleted and others remain: no book active, pick one
    CreateNew,     // no book remains: no book active, create one
};
// deletedName and activeName compare ignoring case, as their files do.
AfterDelete afterDelete(const QString& deletedName, const QString& activeName, int booksLeft);

// Whether two book names name the same files.
bool sameBook(const QString& a, const QString& b);

} // namespace chronik::books
