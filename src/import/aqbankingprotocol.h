#pragma once
// What the statement reader and the AqBanking process (auszugleser) say to each other. The reader
// starts the process with its request as arguments:
//
//   auszugleser --ordner ORDNER --profile IMPORTER         the importer's profiles
//   auszugleser --ordner ORDNER -- IMPORTER PROFIL DATEI    one import of DATEI
//
// ORDNER is AqBanking's configuration folder for this run, made and removed by the reader. The
// process writes one answer to its standard output, a 32-bit length followed by that many bytes in
// QDataStream form (a magic number and a version first), and exits with 0. Whatever the library
// prints goes to its standard error, which the reader never shows.
#include "import/aqbankingreader.h"
#include "import/transaction.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QtEndian>

#include <optional>

namespace chronik::import::aqprotocol {

constexpr quint32 kMagic = 0x4e43'4151; // "NCAQ"
constexpr quint16 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// An answer longer than this is taken for a broken stream.
constexpr quint32 kMaxAnswer = 1u << 28;

enum class Kind : quint8 { Read = 1, Profiles = 2 };

struct Answer {
    Kind kind = Kind::Read;
    QList<Transaction> transactions; // Read
    QString error;                   // Read: empty when the whole file was read
    QList<AqProfile> profiles;       // Profiles
};

inline void writeTransaction(QDataStream& s, const Transaction& t) {
    s << t.bookingDate << t.valueDate << t.cents << t.currency << t.name << t.iban << t.bic
      << qint32(t.purpose.size());
    for (const QString& line : t.purpose) {
        s << line;
    }
    s << t.bookingText << t.reference << t.ownIban << t.ownAccount;
}

// A count read from the stream; what it counts is read while the stream holds it.
inline std::optional<qint32> readCount(QDataStream& s) {
    qint32 n = -1;
    s >> n;
    if (s.status() != QDataStream::Ok || n < 0) {
        return std::nullopt;
    }
    return n;
}

inline bool readTransaction(QDataStream& s, Transaction* t) {
    s >> t->bookingDate >> t->valueDate >> t->cents >> t->currency >> t->name >> t->iban >> t->bic;
    const std::optional<qint32> lines = readCount(s);
    if (!lines) {
        return false;
    }
    for (qint32 i = 0; i < *lines && s.status() == QDataStream::Ok; ++i) {
        QString line;
        s >> line;
        t->purpose.append(line);
    }
    s >> t->bookingText >> t->reference >> t->ownIban >> t->ownAccount;
    return s.status() == QDataStream::Ok;
}

inline QByteArray encode(const Answer& a) {
    QByteArray body;
    {
        QDataStream s(&body, QIODevice::WriteOnly);
        s.setVersion(kStreamVersion);
        s << kMagic << kVersion << quint8(a.kind);
        if (a.kind == Kind::Read) {
            s << a.error << qint32(a.transactions.size());
            for (const Transaction& t : a.transactions) {
                writeTransaction(s, t);
            }
        } else {
            s << qint32(a.profiles.size());
            for (const AqProfile& p : a.profiles) {
                s << p.importer << p.profile << p.title;
            }
        }
    }
    QByteArray out(4, '\0');
    qToBigEndian(quint32(body.size()), out.data());
    return out + body;
}

// The answer in bytes, which must be exactly one whole answer of this version; nullopt for anything
// else (cut, too long, another version, bytes behind it).
inline std::optional<Answer> decode(const QByteArray& bytes) {
    if (bytes.size() < 4) {
        return std::nullopt;
    }
    const quint32 length = qFromBigEndian<quint32>(bytes.constData());
    if (length > kMaxAnswer || quint64(bytes.size()) - 4 != length) {
        return std::nullopt;
    }
    QDataStream s(bytes.mid(4));
    s.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    quint8 kind = 0;
    s >> magic >> version >> kind;
    if (s.status() != QDataStream::Ok || magic != kMagic || version != kVersion) {
        return std::nullopt;
    }
    Answer a;
    if (kind == quint8(Kind::Read)) {
        a.kind = Kind::Read;
        s >> a.error;
        const std::optional<qint32> count = readCount(s);
        if (!count) {
            return std::nullopt;
        }
        for (qint32 i = 0; i < *count && s.status() == QDataStream::Ok; ++i) {
            Transaction t;
            if (!readTransaction(s, &t)) {
                return std::nullopt;
            }
            a.transactions.append(t);
        }
    } else if (kind == quint8(Kind::Profiles)) {
        a.kind = Kind::Profiles;
        const std::optional<qint32> count = readCount(s);
        if (!count) {
            return std::nullopt;
        }
        for (qint32 i = 0; i < *count && s.status() == QDataStream::Ok; ++i) {
            AqProfile p;
            s >> p.importer >> p.profile >> p.title;
            a.profiles.append(p);
        }
    } else {
        return std::nullopt;
    }
    if (s.status() != QDataStream::Ok || !s.atEnd()) {
        return std::nullopt;
    }
    return a;
}

} // namespace chronik::import::aqprotocol
