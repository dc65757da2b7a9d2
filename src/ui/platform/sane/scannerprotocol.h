#pragma once
// What the main program and the scanner service (the process that loads SANE) say to each other
// over the service's standard input and output: messages of a 32-bit length followed by that many
// bytes in QDataStream form. Every request carries an id; the service answers them in order and
// says when it begins one, so the program can tell a service stuck in an earlier call.
#include "ui/platform/scanner.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QString>
#include <QtEndian>

#include <optional>

namespace chronik::ui::sane {

enum class Request : quint8 { List = 1, Scan = 2, Cancel = 3, Describe = 4 };
enum class Answer : quint8 { Began = 1, Listed = 2, Scanned = 3, Described = 4 };

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// A message longer than this is taken for a broken stream (a scan at 1200 dpi in colour fits).
constexpr quint32 kMaxMessage = 1u << 30;

struct RequestMessage {
    Request kind = Request::List;
    qint32 id = 0;
    QString device;                   // Scan, Describe
    documents::ScanSettings settings; // Scan
};

struct AnswerMessage {
    Answer kind = Answer::Began;
    qint32 id = 0;
    ScannerList list;                 // Listed
    ScanResult result;                // Scanned
    documents::DeviceOptions options; // Described
};

inline QByteArray frame(const QByteArray& body) {
    QByteArray out(4, '\0');
    qToBigEndian(quint32(body.size()), out.data());
    return out + body;
}

inline QByteArray encode(const RequestMessage& m) {
    QByteArray body;
    QDataStream s(&body, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    s << quint8(m.kind) << m.id << m.device << qint32(m.settings.resolution) << m.settings.mode
      << m.settings.source << m.settings.paper;
    return frame(body);
}

// The picture goes as its size and 32-bit pixels, which both sides read without an image codec.
inline QByteArray encode(const AnswerMessage& m) {
    QByteArray body;
    QDataStream s(&body, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    s << quint8(m.kind) << m.id;
    if (m.kind == Answer::Listed) {
        s << m.list.installed << qint32(m.list.devices.size());
        for (const ScannerDevice& d : m.list.devices) {
            s << d.name << d.label;
        }
    } else if (m.kind == Answer::Described) {
        s << QList<qint32>(m.options.resolutions.begin(), m.options.resolutions.end()) << m.options.modes
          << m.options.sources << m.options.widthMm << m.options.heightMm;
    } else if (m.kind == Answer::Scanned) {
        const QImage image = m.result.image.convertToFormat(QImage::Format_RGB32);
        s << qint32(m.result.status) << m.result.error << qint32(m.result.announcedLines)
          << qint32(image.width()) << qint32(image.height());
        for (int y = 0; y < image.height(); ++y) {
            s.writeRawData(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
        }
    }
    return frame(body);
}

// Takes one whole message off the front of buffer; nullopt while it is not complete. *broken is set
// for a length no message can have.
inline std::optional<QByteArray> takeMessage(QByteArray& buffer, bool* broken) {
    if (buffer.size() < 4) {
        return std::nullopt;
    }
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length > kMaxMessage) {
        *broken = true;
        return std::nullopt;
    }
    if (quint32(buffer.size()) - 4 < length) {
        return std::nullopt;
    }
    QByteArray body = buffer.mid(4, qsizetype(length));
    buffer.remove(0, 4 + qsizetype(length));
    return body;
}

inline std::optional<RequestMessage> decodeRequest(const QByteArray& body) {
    QDataStream s(body);
    s.setVersion(kStreamVersion);
    quint8 kind = 0;
    RequestMessage m;
    qint32 resolution = 0;
    s >> kind >> m.id >> m.device >> resolution >> m.settings.mode >> m.settings.source >> m.settings.paper;
    m.settings.resolution = resolution;
    if (s.status() != QDataStream::Ok || kind < 1 || kind > 4) {
        return std::nullopt;
    }
    m.kind = Request(kind);
    return m;
}

inline std::optional<AnswerMessage> decodeAnswer(const QByteArray& body) {
    QDataStream s(body);
    s.setVersion(kStreamVersion);
    quint8 kind = 0;
    AnswerMessage m;
    s >> kind >> m.id;
    if (kind == quint8(Answer::Listed)) {
        qint32 count = 0;
        s >> m.list.installed >> count;
        for (qint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
            ScannerDevice d;
            s >> d.name >> d.label;
            m.list.devices.append(d);
        }
    } else if (kind == quint8(Answer::Described)) {
        QList<qint32> resolutions;
        s >> resolutions >> m.options.modes >> m.options.sources >> m.options.widthMm >> m.options.heightMm;
        m.options.resolutions = QList<int>(resolutions.begin(), resolutions.end());
    } else if (kind == quint8(Answer::Scanned)) {
        qint32 status = 0, announced = -1, width = 0, height = 0;
        s >> status >> m.result.error >> announced >> width >> height;
        if (status < ScanResult::Scanned || status > ScanResult::NotResponding || width < 0 || height < 0 ||
            qint64(width) * height * 4 > qint64(body.size())) {
            return std::nullopt;
        }
        m.result.status = ScanResult::Status(status);
        m.result.announcedLines = announced;
        if (width > 0 && height > 0) {
            QImage image(width, height, QImage::Format_RGB32);
            for (int y = 0; y < height; ++y) {
                s.readRawData(reinterpret_cast<char*>(image.scanLine(y)), width * 4);
            }
            m.result.image = image;
        }
    } else if (kind != quint8(Answer::Began)) {
        return std::nullopt;
    }
    if (s.status() != QDataStream::Ok) {
        return std::nullopt;
    }
    m.kind = Answer(kind);
    return m;
}

} // namespace chronik::ui::sane
