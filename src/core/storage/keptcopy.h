#pragma once
// Damaged parts of files, set aside beside the file before a write would drop or replace them, so that
// nothing the program could not read is lost without a word:
// - the bytes behind the last whole record of a record file (a torn append, stray bytes) go to
//   "<file>.rest-<yyyy-mm-dd-hhmmss>" ("Haus.was.rest-2026-03-05-101500");
// - a settings file that is too short to read goes, before its defaults are written, to
//   "<file>.beschädigt" ("Ereignis.opt.beschädigt").
// A kept copy never replaces another file. The time in a name is the local time of the write.
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace chronik::storage {

// "<path>.rest-<yyyy-mm-dd-hhmmss>" for the time at; when an entry of that name exists, the first free
// one of "...-2", "...-3", ...
QString restFileName(const QString& path, const QDateTime& at);

// Saves tail, the bytes behind the last whole record of the record file at path, in a new rest file
// (written completely or not at all); a rest file of path that holds these bytes already (saved by a
// write that was interrupted before it replaced the file) is used again. On success keptFile() names the rest
// file and notice() says what happened; on failure nothing was written and the reason says that the bytes
// could not be saved.
IoResult keepTail(const QString& path, const QByteArray& tail,
                  const QDateTime& at = QDateTime::currentDateTime());

// The name of the file that name is a kept copy of: "Haus.was" for "Haus.was.rest-2026-03-05-101500"
// or "...-2", "Ereignis.opt" for "Ereignis.opt.beschädigt" or "Ereignis.opt.beschädigt-2026-03-05-101500";
// empty when name is none.
QString keptCopyOf(const QString& name);

// Where the damaged settings file at path holding bytes is kept: "<path>.beschädigt" when no entry of
// that name exists or that file holds the same bytes already (a damage seen before is kept once);
// otherwise the first free one of "<path>.beschädigt-<yyyy-mm-dd-hhmmss>", "...-2", ..., so that an
// earlier copy is never replaced.
QString damagedCopyName(const QString& path, const QByteArray& bytes, const QDateTime& at);

// Keeps bytes, the whole content of the damaged settings file at path, as its damaged copy before the
// file is written anew. On success keptFile() names the copy and notice() tells the user that the file
// was written anew and where the damaged one is; on failure the file must stay as it is, and the
// reason says so.
IoResult keepDamaged(const QString& path, const QByteArray& bytes,
                     const QDateTime& at = QDateTime::currentDateTime());

} // namespace chronik::storage
