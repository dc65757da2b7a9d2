#pragma once
// Book passwords and the master password of the installation.
//
// A book's password is never stored: the owner record keeps an Argon2id hash of the UTF-8 bytes of
// the typed text with a random salt in its first reserved 51-byte block (a version byte, the 16-byte
// salt, the 32-byte hash, two zero bytes), and its field `Passwort` holds only a fixed marker. A book
// is protected when `Passwort` is not empty, whatever it holds; a protected book whose block has a
// version this program does not know opens only with the master password.
//
// The master password is one line in the file Masterpasswort.cfg of the data folder, written by
// crypto_pwhash_str (Argon2id with its own salt). A missing, empty or unreadable file means there is
// no master password; an empty entry is never accepted.
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"
#include "core/storage/owner.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace chronik::books {

inline constexpr int kReservedBlockSize = 51;
inline constexpr int kMaxPasswordLength = 10;
inline constexpr unsigned char kPasswordBlockVersion = 1;
inline constexpr int kSaltSize = 16;
inline constexpr int kHashSize = 32;

// The bytes kept in `Passwort` of a protected book (Windows-1252 "geschützt").
QByteArray passwordMarker();
// The fixed bytes of the owner record's second reserved block (51 bytes).
QByteArray fixedSecondBlock();
// A block of 51 zero bytes: the first block of a book without a password.
QByteArray emptyPasswordBlock();

// Whether the book is protected, from the bytes of its `Passwort` field (without the length byte).
inline bool isProtected(const QByteArray& passwortField) {
    return !passwortField.isEmpty();
}

// A new first block for password: version, fresh salt, hash. Nothing when hashing failed (out of
// memory). password must not be empty.
std::optional<QByteArray> makePasswordBlock(const QString& password);

enum class BlockMatch {
    Match,
    NoMatch,
    UnknownVersion, // the block holds no hash this program can check
};
// Checks typed against the hash in block, exactly (letter case and every character count).
BlockMatch matchPasswordBlock(const QByteArray& block, const QString& typed);

// --- master password --------------------------------------------------------------------------
inline const QString kMasterPasswordFile = QStringLiteral("Masterpasswort.cfg");

// What the password gate's entry takes: a printable character (not the replacement character that
// stands for bytes no text encodes). A password holding anything else could never be typed there.
bool gateTakes(QChar c);
bool gateTakesAll(const QString& text);

enum class MasterPasswordCheck { Ok, Empty, TooLong, NotEnterable };
MasterPasswordCheck checkNewMasterPassword(const QString& password);

// Whether a master password is set in folder (the file holds a non-empty first line). A setting whose
// Argon2id cost exceeds 256 MiB, t = 8 or p = 1 would freeze the gate: it counts as damaged, that is as
// no setting, and is never verified.
bool masterPasswordSet(const storage::DataFolder& folder);
// Whether typed is the master password of folder. Never true for an empty entry or without a setting.
bool masterPasswordAccepts(const storage::DataFolder& folder, const QString& typed);
// Writes the setting (the caller has checked the password with checkNewMasterPassword).
storage::IoResult setMasterPassword(const storage::DataFolder& folder, const QString& password);
// Removes the setting; success also when there was none.
storage::IoResult removeMasterPassword(const storage::DataFolder& folder);

// --- access at the gate ---------------------------------------------------------------------------
// How a book's owner file guards it. Damaged: the file exists and is neither empty nor at least one
// whole record, or it cannot be read; it may have held a password, so such a book counts as protected
// and opens with the master password only (at start as before re-creating or deleting it).
enum class OwnerGuard { Open, Password, Damaged };
OwnerGuard ownerGuard(const storage::DataFolder& folder, const QString& book);

enum class Access {
    Granted,         // not protected, or the book's password
    GrantedByMaster, // the master password
    Refused,
};
Access checkAccess(const QByteArray& firstBlock, const QByteArray& passwortField, const QString& typed,
                   const storage::DataFolder& folder);

// --- the password entries of the owner dialog -----------------------------------------------------
// The password fields of an owner record.
struct PasswordFields {
    QByteArray firstBlock;  // 51 bytes
    QByteArray secondBlock; // 51 bytes
    QByteArray passwort;    // the bytes of the field `Passwort` (without its length byte)
};

enum class PasswordChange {
    Mismatch,        // the two entries differ: nothing changed
    Unchanged,       // both entries empty, or equal and empty
    Removed,         // the current password was typed twice
    Set,             // a new password on a book without one
    RemovedByMaster, // the master password was typed twice
    Wrong,           // another password while one exists: kept
    HashFailed,      // hashing failed (out of memory): nothing changed
};
// Applies the two entries of the owner dialog to fields. The first block changes only when a
// password is set (fresh salt and hash) or removed (zeros); the second block gets its fixed bytes
// whenever the two entries agree.
PasswordChange applyPasswordEntries(PasswordFields& fields, const QString& first, const QString& second,
                                    const storage::DataFolder& folder);
// The password fields of an owner record, and putting them back.
PasswordFields passwordFieldsOf(const storage::OwnerRecord& rec);
void putPasswordFields(storage::OwnerRecord& rec, const PasswordFields& fields);
// Whether the change needs the owner file written again.
inline bool changesOwnerFile(PasswordChange c) {
    return c == PasswordChange::Removed || c == PasswordChange::Set || c == PasswordChange::RemovedByMaster;
}

// --- wiping ---------------------------------------------------------------------------------------
// Overwrites the characters or bytes with zeros (sodium_memzero) and empties the value.
void wipe(QString& text);
void wipe(QByteArray& bytes);

} // namespace chronik::books
