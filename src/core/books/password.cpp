/*
 * Protects an event book with a password hash kept in its owner record, and the data folder with
 * an optional master password kept in a file. checkAccess tries the book's password first and the
 * master password second. Changes go through a PasswordFields copy: passwordFieldsOf takes it from
 * the record, applyPasswordEntries edits it and putPasswordFields puts it back; saving the record
 * is left to the caller. The code that hashes or verifies asks sodiumReady first, because
 * libsodium has to be initialised before use.
 */
#include "core/books/password.h"

#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace chronik::books {

namespace {

// The Argon2id cost of block version 1: libsodium's interactive limits, pinned here so that a newer
// library with other defaults still checks the hashes written today.
constexpr unsigned long long kOpsLimitV1 = 2;
constexpr size_t kMemLimitV1 = 67108864; // 64 MiB
static_assert(kSaltSize == crypto_pwhash_SALTBYTES);
// Layout of a password block: the version in byte 0, then the salt, then the hash; bytes left over
// stay zero. makePasswordBlock and matchPasswordBlock both rely on these offsets.
static_assert(1 + kSaltSize + kHashSize <= kReservedBlockSize);

// sodium_init returns 0 the first time, 1 when already initialised and -1 on failure. The static
// runs it once, so a failure lasts until the program ends.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// out needs room for kHashSize bytes and salt must hold kSaltSize. The same password and salt give
// the same hash, which is what matchPasswordBlock builds on. False means that the hash could not
// be computed, for instance for lack of memory. The UTF-8 copy is wiped either way; the caller's
// password is not touched.
bool hashInto(unsigned char* out, const QString& password, const unsigned char* salt) {
    QByteArray utf8 = password.toUtf8();
    const int rc =
        crypto_pwhash(out, kHashSize, utf8.constData(), static_cast<unsigned long long>(utf8.size()), salt,
                      kOpsLimitV1, kMemLimitV1, crypto_pwhash_ALG_ARGON2ID13);
    wipe(utf8);
    return rc == 0;
}

// The highest Argon2id cost of a master password setting that the gate verifies.
constexpr qint64 kMaxMasterMemoryKiB = 256 * 1024;
// The three limits must not fall below what setMasterPassword writes, or masterLine would treat a
// newly written file as if no master password were set.
constexpr qint64 kMaxMasterPasses = 8;
constexpr qint64 kMaxMasterLanes = 1;

// The first line of the master password file, or empty (also for a cost above the limits).
QByteArray masterLine(const storage::DataFolder& folder) {
    QFile f(folder.file(kMasterPasswordFile));
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    // Reads a bounded amount, however large the file is; the hash line is far shorter.
    const QByteArray content = f.read(4096);
    const qsizetype end = content.indexOf('\n');
    const QByteArray line = (end < 0 ? content : content.left(end)).trimmed();
    // "$argon2id$v=19$m=65536,t=2,p=1$salt$hash": a cost above these limits is refused unverified.
    static const QRegularExpression cost(
        QStringLiteral("^\\$argon2id\\$v=\\d+\\$m=(\\d{1,12}),t=(\\d{1,12}),p=(\\d{1,12})\\$"));
    const QRegularExpressionMatch m = cost.match(QString::fromLatin1(line));
    // At most 12 digits match, so the values fit into 64 bits and cannot overflow. m=65536 is
    // within 262144 and passes; m=1048576 is above it and gives an empty line before any memory is
    // spent on hashing.
    if (!m.hasMatch() || m.captured(1).toLongLong() > kMaxMasterMemoryKiB ||
        m.captured(2).toLongLong() > kMaxMasterPasses || m.captured(3).toLongLong() > kMaxMasterLanes) {
        return QByteArray();
    }
    return line;
}

} // namespace

QByteArray passwordMarker() {
    // In Windows-1252 the ü is one byte, so the marker has nine bytes; UTF-8 would make it ten.
    return text::toCp1252(QStringLiteral("geschützt"));
}

QByteArray fixedSecondBlock() {
    QByteArray block(kReservedBlockSize, '\0');
    static const char text[] = "Norvik-Chronik";
    // A length byte followed by the text: sizeof counts the closing null, so 15 - 1 = 14 is stored
    // and 14 characters are copied. The rest stays zero. Nothing here depends on the password.
    block[0] = static_cast<char>(sizeof(text) - 1);
    std::memcpy(block.data() + 1, text, sizeof(text) - 1);
    return block;
}

QByteArray emptyPasswordBlock() {
    return QByteArray(kReservedBlockSize, '\0');
}

std::optional<QByteArray> makePasswordBlock(const QString& password) {
    if (password.isEmpty() || !sodiumReady()) {
        return std::nullopt;
    }
    QByteArray block(kReservedBlockSize, '\0');
    auto* b = reinterpret_cast<unsigned char*>(block.data());
    b[0] = kPasswordBlockVersion;
    // A new random salt for each block, so the same password gives different blocks in different
    // books.
    randombytes_buf(b + 1, kSaltSize);
    // The salt is read from its place in the block, and the hash is written directly behind it.
    if (!hashInto(b + 1 + kSaltSize, password, b + 1)) {
        return std::nullopt;
    }
    return block;
}

BlockMatch matchPasswordBlock(const QByteArray& block, const QString& typed) {
    // The size is tested first, as at(0) and the offsets below need a block that is long enough. A
    // libsodium that could not start is also reported as UnknownVersion, since nothing can be
    // compared.
    if (block.size() < 1 + kSaltSize + kHashSize ||
        static_cast<unsigned char>(block.at(0)) != kPasswordBlockVersion || !sodiumReady()) {
        return BlockMatch::UnknownVersion;
    }
    if (typed.isEmpty()) {
        return BlockMatch::NoMatch; // a password is never empty
    }
    const auto* b = reinterpret_cast<const unsigned char*>(block.constData());
    std::array<unsigned char, kHashSize> hash{};
    // A hash that could not be computed counts as a wrong password, so an error never grants
    // access.
    if (!hashInto(hash.data(), typed, b + 1)) {
        return BlockMatch::NoMatch;
    }
    // sodium_memcmp takes the same time wherever the bytes differ, unlike memcmp.
    const bool same = sodium_memcmp(hash.data(), b + 1 + kSaltSize, kHashSize) == 0;
    sodium_memzero(hash.data(), hash.size());
    return same ? BlockMatch::Match : BlockMatch::NoMatch;
}

// isPrint refuses control characters and also surrogates, so characters beyond U+FFFF cannot be
// entered.
bool gateTakes(QChar c) {
    return c.isPrint() && c != QChar::ReplacementCharacter;
}

// True for an empty text, which is why callers have to test for that themselves.
bool gateTakesAll(const QString& text) {
    return std::all_of(text.begin(), text.end(), gateTakes);
}

MasterPasswordCheck checkNewMasterPassword(const QString& password) {
    if (password.isEmpty()) {
        return MasterPasswordCheck::Empty;
    }
    if (!gateTakesAll(password)) {
        return MasterPasswordCheck::NotEnterable;
    }
    // size() counts UTF-16 units; surrogates were refused above, so here it equals the number of
    // characters.
    if (password.size() > kMaxPasswordLength) {
        return MasterPasswordCheck::TooLong;
    }
    return MasterPasswordCheck::Ok;
}

// A file whose first line is malformed or asks for too high a cost counts as not set.
bool masterPasswordSet(const storage::DataFolder& folder) {
    return !masterLine(folder).isEmpty();
}

bool masterPasswordAccepts(const storage::DataFolder& folder, const QString& typed) {
    if (typed.isEmpty() || !sodiumReady()) {
        return false;
    }
    const QByteArray line = masterLine(folder);
    // The line must leave at least one zero byte in str, because crypto_pwhash_str_verify reads a
    // null-terminated string.
    if (line.isEmpty() || line.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    std::array<char, crypto_pwhash_STRBYTES> str{};
    std::memcpy(str.data(), line.constData(), static_cast<size_t>(line.size()));
    QByteArray utf8 = typed.toUtf8();
    // Salt and cost come from the stored string itself, so hashes written with other settings can
    // still be verified.
    const bool ok = crypto_pwhash_str_verify(str.data(), utf8.constData(),
                                             static_cast<unsigned long long>(utf8.size())) == 0;
    wipe(utf8);
    return ok;
}

storage::IoResult setMasterPassword(const storage::DataFolder& folder, const QString& password) {
    const QString path = folder.file(kMasterPasswordFile);
    if (checkNewMasterPassword(password) != MasterPasswordCheck::Ok || !sodiumReady()) {
        return storage::IoResult::failure(storage::writeFailedText(path));
    }
    std::array<char, crypto_pwhash_STRBYTES> str{};
    QByteArray utf8 = password.toUtf8();
    // The library's current interactive limits can be used here, unlike in a password block,
    // because the string records its own cost.
    const int rc =
        crypto_pwhash_str(str.data(), utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    wipe(utf8);
    if (rc != 0) {
        return storage::IoResult::failure(storage::writeFailedText(path));
    }
    // Takes str up to its terminating null; masterLine later cuts at the newline added here.
    QByteArray line(str.data());
    line.append('\n');
    const storage::IoResult written = storage::writeWholeFile(path, line);
    if (written) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return written;
}

storage::IoResult removeMasterPassword(const storage::DataFolder& folder) {
    const QString path = folder.file(kMasterPasswordFile);
    // exists() is false for a dangling link, so the link is tested for separately and removed too.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        return storage::IoResult::success();
    }
    if (!QFile::remove(path)) {
        return storage::IoResult::failure(storage::writeFailedText(path));
    }
    return storage::IoResult::success();
}

Access checkAccess(const QByteArray& firstBlock, const QByteArray& passwortField, const QString& typed,
                   const storage::DataFolder& folder) {
    // Without protection typed is ignored, whatever it holds.
    if (!isProtected(passwortField)) {
        return Access::Granted;
    }
    if (matchPasswordBlock(firstBlock, typed) == BlockMatch::Match) {
        return Access::Granted;
    }
    // Reached only after the book's own password failed, so the master file is not read for a
    // normal opening. A text that fits both gives Granted.
    if (masterPasswordAccepts(folder, typed)) {
        return Access::GrantedByMaster;
    }
    return Access::Refused;
}

PasswordChange applyPasswordEntries(PasswordFields& fields, const QString& first, const QString& second,
                                    const storage::DataFolder& folder) {
    // Returns before any field is changed.
    if (first != second) {
        return PasswordChange::Mismatch;
    }
    const QString& typed = first;
    const bool isSet = isProtected(fields.passwort);
    // Entering the current password twice removes it. There is no direct change from one password
    // to another: the old one is removed first, then the new one is set in a second call.
    if (isSet && !typed.isEmpty() && matchPasswordBlock(fields.firstBlock, typed) == BlockMatch::Match) {
        fields.secondBlock = fixedSecondBlock();
        fields.firstBlock = emptyPasswordBlock();
        fields.passwort.clear();
        return PasswordChange::Removed;
    }
    if (typed.isEmpty()) {
        // Empty entries keep the protection as it is but still rewrite the second block.
        fields.secondBlock = fixedSecondBlock();
        return PasswordChange::Unchanged;
    }
    if (!isSet) {
        // The block is made before any field is assigned, so HashFailed leaves all three fields as
        // they were. firstBlock and passwort have to change together: the marker alone would
        // protect the book with no password that matches.
        std::optional<QByteArray> block = makePasswordBlock(typed);
        if (!block) {
            return PasswordChange::HashFailed;
        }
        fields.secondBlock = fixedSecondBlock();
        fields.firstBlock = *block;
        fields.passwort = passwordMarker();
        return PasswordChange::Set;
    }
    // Written before the master password is tested, so the second block is renewed even when the
    // result is Wrong.
    fields.secondBlock = fixedSecondBlock();
    if (masterPasswordAccepts(folder, typed)) {
        fields.firstBlock = emptyPasswordBlock();
        fields.passwort.clear();
        return PasswordChange::RemovedByMaster;
    }
    return PasswordChange::Wrong;
}

PasswordFields passwordFieldsOf(const storage::OwnerRecord& rec) {
    return PasswordFields{rec.Schutzblock1, rec.Schutzblock2, rec.passwortBytes()};
}

// Writes all three fields back together, so the marker and the hash block in the record stay in
// agreement.
void putPasswordFields(storage::OwnerRecord& rec, const PasswordFields& fields) {
    rec.Schutzblock1 = fields.firstBlock;
    rec.Schutzblock2 = fields.secondBlock;
    rec.setPasswortBytes(fields.passwort);
}

void wipe(QString& text) {
    if (!text.isEmpty()) {
        QChar* data = text.data(); // detaches: a shared copy elsewhere is not ours to wipe
        // sodium_memzero is not optimised away as a plain memset before a release could be. The
        // size is in bytes, two for each QChar.
        sodium_memzero(data, static_cast<size_t>(text.size()) * sizeof(QChar));
    }
    text.clear();
}

// data() detaches here too: if the bytes are shared, only this copy is overwritten.
void wipe(QByteArray& bytes) {
    if (!bytes.isEmpty()) {
        sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    }
    bytes.clear();
}

OwnerGuard ownerGuard(const storage::DataFolder& folder, const QString& book) {
    const storage::SingleRecordRead read =
        storage::readSingleRecord(folder.file(storage::ownerFileName(book)), storage::OwnerRecord::kSize);
    switch (read.state) {
    case storage::SingleRecordRead::State::Missing:
        return OwnerGuard::Open;
    case storage::SingleRecordRead::State::Ok:
        return storage::OwnerRecord::decode(read.bytes).hatPasswort() ? OwnerGuard::Password
                                                                      : OwnerGuard::Open;
    // A file of 0 bytes holds no record and is open. One that is cut short may have lost its
    // password fields, so it is Damaged rather than Open.
    case storage::SingleRecordRead::State::Short:
        return read.bytes.isEmpty() ? OwnerGuard::Open : OwnerGuard::Damaged;
    case storage::SingleRecordRead::State::Unreadable:
        break;
    }
    return OwnerGuard::Damaged;
}

} // namespace chronik::books
