#include "ui/platform/sane/sanescanner.h"

#include "ui/platform/sane/sanedecode.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace chronik::ui::sane {

namespace {

constexpr int kWantedResolution = 150;

const SANE_Option_Descriptor* findOption(SANE_Handle h, const char* name, SANE_Int* index) {
    SANE_Int count = 0;
    if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) {
        return nullptr;
    }
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (d && d->name && std::strcmp(d->name, name) == 0) {
            *index = i;
            return d;
        }
    }
    return nullptr;
}

bool settable(const SANE_Option_Descriptor* d) {
    return d && SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap);
}

// "mode" to colour: SANE's own colour value, else the first entry that names colour. Returns the
// SANE_INFO bits of the change.
SANE_Int setColourMode(SANE_Handle h) {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d = findOption(h, SANE_NAME_SCAN_MODE, &index);
    if (!settable(d) || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) {
        return 0;
    }
    const char* chosen = nullptr;
    for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s) {
        if (std::strcmp(*s, SANE_VALUE_SCAN_MODE_COLOR) == 0) {
            chosen = *s;
            break;
        }
    }
    for (const SANE_String_Const* s = d->constraint.string_list; !chosen && *s; ++s) {
        const QString entry = QString::fromUtf8(*s);
        if (entry.contains(QStringLiteral("color"), Qt::CaseInsensitive) ||
            entry.contains(QStringLiteral("colour"), Qt::CaseInsensitive)) {
            chosen = *s;
        }
    }
    if (!chosen) {
        return 0;
    }
    std::vector<char> value(size_t(qMax<SANE_Int>(d->size, SANE_Int(std::strlen(chosen) + 1))), 0);
    std::strcpy(value.data(), chosen);
    SANE_Int info = 0;
    sane_control_option(h, index, SANE_ACTION_SET_VALUE, value.data(), &info);
    return info;
}

// "resolution" to the allowed value nearest 150 dpi, as an integer or a fixed-point option.
void setResolution(SANE_Handle h) {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d = findOption(h, SANE_NAME_SCAN_RESOLUTION, &index);
    if (!settable(d) || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) ||
        d->size < SANE_Int(sizeof(SANE_Word))) {
        return;
    }
    const bool fixed = d->type == SANE_TYPE_FIXED;
    auto toDpi = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
    auto fromDpi = [fixed](double v) { return fixed ? SANE_FIX(v) : SANE_Word(std::lround(v)); };
    SANE_Word value = fromDpi(kWantedResolution);
    if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
        const SANE_Range* r = d->constraint.range;
        double v = qBound(toDpi(r->min), double(kWantedResolution), toDpi(r->max));
        const double quant = toDpi(r->quant);
        if (quant > 0) {
            v = toDpi(r->min) + std::round((v - toDpi(r->min)) / quant) * quant;
            if (v > toDpi(r->max)) {
                v -= quant;
            }
        }
        value = fromDpi(v);
    } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
        const SANE_Word* list = d->constraint.word_list;
        double best = -1;
        for (SANE_Int i = 1; i <= list[0]; ++i) {
            const double v = toDpi(list[i]);
            if (best < 0 || std::abs(v - kWantedResolution) < std::abs(best - kWantedResolution)) {
                best = v;
                value = list[i];
            }
        }
        if (best < 0) {
            return;
        }
    }
    // Multi-valued options (separate x and y resolutions) take the value for every element.
    std::vector<SANE_Word> values(size_t(d->size) / sizeof(SANE_Word), value);
    sane_control_option(h, index, SANE_ACTION_SET_VALUE, values.data(), nullptr);
}

std::optional<Frame::Format> formatOf(SANE_Frame f) {
    switch (f) {
    case SANE_FRAME_GRAY:
        return Frame::Gray;
    case SANE_FRAME_RGB:
        return Frame::Rgb;
    case SANE_FRAME_RED:
        return Frame::Red;
    case SANE_FRAME_GREEN:
        return Frame::Green;
    case SANE_FRAME_BLUE:
        return Frame::Blue;
    default:
        return std::nullopt;
    }
}

} // namespace

// Lives on the worker thread; its slots run there, one after the other.
class Worker : public QObject {
    Q_OBJECT
public:
    Worker(std::shared_ptr<std::atomic<int>> wanted, std::shared_ptr<std::atomic<bool>> stopping)
        : wanted_(std::move(wanted)), stopping_(std::move(stopping)) {}

    void listDevices() {
        ScannerList list;
        if (!init()) {
            list.installed = false;
            emit listed(list);
            return;
        }
        const SANE_Device** devices = nullptr;
        if (sane_get_devices(&devices, SANE_FALSE) == SANE_STATUS_GOOD && devices) {
            for (const SANE_Device** d = devices; *d; ++d) {
                ScannerDevice dev;
                dev.name = QString::fromUtf8((*d)->name);
                dev.label =
                    (QString::fromUtf8((*d)->vendor) + QLatin1Char(' ') + QString::fromUtf8((*d)->model))
                        .trimmed();
                list.devices.append(dev);
            }
        }
        // Two devices that look alike are told apart by their names.
        for (ScannerDevice& a : list.devices) {
            int alike = 0;
            for (const ScannerDevice& b : list.devices) {
                alike += (b.label.section(QStringLiteral(" ("), 0, 0) ==
                          a.label.section(QStringLiteral(" ("), 0, 0));
            }
            if (alike > 1) {
                a.label += QStringLiteral(" (%1)").arg(a.name);
            }
        }
        emit listed(list);
    }

    // The answer goes out before the device is stopped: sane_cancel may take long, and some
    // backends never come back from it (the test backend's reader thread, cancelled while it
    // starts, can deadlock in the C library). The user is not kept waiting for that.
    void scan(int id, const QString& device) {
        SANE_Handle h = nullptr;
        const ScanResult result = scanOnce(id, device, &h);
        emit scanned(id, result);
        if (h) {
            stopping_->store(true);
            sane_cancel(h);
            sane_close(h);
            stopping_->store(false);
        }
    }

    void exitSane() {
        if (initialised_) {
            sane_exit();
            initialised_ = false;
        }
    }

signals:
    void listed(const chronik::ui::ScannerList& list);
    void scanned(int id, const chronik::ui::ScanResult& result);

private:
    bool init() {
        if (!initialised_) {
            SANE_Int version = 0;
            initialised_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
        }
        return initialised_;
    }

    static ScanResult failed(const char* function, SANE_Status status) {
        ScanResult r;
        if (status == SANE_STATUS_CANCELLED) {
            r.status = ScanResult::Cancelled;
            return r;
        }
        r.status = ScanResult::Failed;
        r.error = callFailedText(QString::fromLatin1(function), status);
        return r;
    }

    // One image from device. *handle is the open device, left for the caller to stop and close.
    ScanResult scanOnce(int id, const QString& device, SANE_Handle* handle) {
        ScanResult result;
        if (!init()) {
            result.status = ScanResult::NotInstalled;
            return result;
        }
        auto stillWanted = [this, id] { return wanted_->load() == id; };
        if (!stillWanted()) {
            result.status = ScanResult::Cancelled;
            return result;
        }
        SANE_Handle h = nullptr;
        const QByteArray name = device.toUtf8();
        SANE_Status status = sane_open(name.constData(), &h);
        if (status != SANE_STATUS_GOOD) {
            return failed("sane_open", status);
        }
        *handle = h;
        // The device's defaults, but in colour at about 150 dpi.
        const SANE_Int info = setColourMode(h);
        Q_UNUSED(info); // descriptors are looked up afresh below, which covers SANE_INFO_RELOAD_OPTIONS
        setResolution(h);

        QList<Frame> frames;
        const char* failedIn = nullptr;
        bool cancelled = false;
        for (;;) {
            if (!stillWanted()) { // cancelled while the device opened or between frames
                cancelled = true;
                break;
            }
            status = sane_start(h);
            if (status != SANE_STATUS_GOOD) {
                failedIn = "sane_start";
                break;
            }
            SANE_Parameters p{};
            status = sane_get_parameters(h, &p);
            if (status != SANE_STATUS_GOOD) {
                failedIn = "sane_get_parameters";
                break;
            }
            const std::optional<Frame::Format> format = formatOf(p.format);
            if (!format) {
                result.status = ScanResult::Failed;
                result.error = QStringLiteral(
                    "Der Scanner liefert Bilder in einer Form, die nicht gelesen werden kann.");
                break;
            }
            Frame frame;
            frame.format = *format;
            frame.depth = p.depth;
            frame.pixelsPerLine = p.pixels_per_line;
            frame.bytesPerLine = p.bytes_per_line;
            frame.lines = p.lines;
            std::vector<SANE_Byte> buffer(64 * 1024);
            for (;;) {
                if (!stillWanted()) {
                    cancelled = true;
                    break;
                }
                SANE_Int length = 0;
                status = sane_read(h, buffer.data(), SANE_Int(buffer.size()), &length);
                if (status == SANE_STATUS_EOF) {
                    break;
                }
                if (status != SANE_STATUS_GOOD) {
                    failedIn = "sane_read";
                    break;
                }
                frame.data.append(reinterpret_cast<const char*>(buffer.data()), length);
            }
            if (cancelled || failedIn) {
                break;
            }
            frames.append(std::move(frame));
            if (p.last_frame) {
                break;
            }
        }
        if (cancelled || (failedIn && status == SANE_STATUS_CANCELLED)) {
            result = ScanResult{};
            result.status = ScanResult::Cancelled;
            return result;
        }
        if (failedIn) {
            return failed(failedIn, status);
        }
        if (result.status == ScanResult::Failed && !result.error.isEmpty()) {
            return result;
        }
        QString error;
        result.image = decodeFrames(frames, &error);
        if (result.image.isNull()) {
            result.status = ScanResult::Failed;
            result.error = error;
            return result;
        }
        result.status = ScanResult::Scanned;
        return result;
    }

    std::shared_ptr<std::atomic<int>> wanted_;
    std::shared_ptr<std::atomic<bool>> stopping_;
    bool initialised_ = false;
};

SaneScanner::SaneScanner(QObject* parent)
    : Scanner(parent), thread_(new QThread), wanted_(std::make_shared<std::atomic<int>>(0)),
      stopping_(std::make_shared<std::atomic<bool>>(false)) {
    qRegisterMetaType<ScannerList>();
    qRegisterMetaType<ScanResult>();
    thread_->setObjectName(QStringLiteral("SANE"));
    worker_ = new Worker(wanted_, stopping_);
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &Worker::listed, this, &Scanner::devicesListed);
    connect(worker_, &Worker::scanned, this, [this](int id, const ScanResult& result) {
        if (id == pending_) {
            pending_ = 0;
            emit scanFinished(result);
        }
    });
    thread_->start();
}

SaneScanner::~SaneScanner() {
    wanted_->store(0);
    Worker* worker = worker_;
    // sane_exit runs after whatever the worker still has to do; only then does its thread stop
    // (QThread::quit from here could end the thread before the exit had run).
    QMetaObject::invokeMethod(
        worker,
        [worker] {
            worker->exitSane();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(3000))) {
        delete thread_;
    }
    // A backend that does not stop within three seconds keeps its thread until the process ends:
    // destroying a running thread would end the process at once.
}

void SaneScanner::listDevices() {
    Worker* worker = worker_;
    QMetaObject::invokeMethod(
        worker, [worker] { worker->listDevices(); }, Qt::QueuedConnection);
}

void SaneScanner::scan(const QString& device) {
    const int id = ++lastScan_;
    pending_ = id;
    wanted_->store(id);
    Worker* worker = worker_;
    QMetaObject::invokeMethod(
        worker, [worker, id, device] { worker->scan(id, device); }, Qt::QueuedConnection);
}

void SaneScanner::cancel() {
    wanted_->store(0);
    // While the worker still stops the device of an earlier scan, the waiting one has not begun and
    // may not begin soon: it ends now. When its turn comes it finds itself unwanted.
    if (pending_ != 0 && stopping_->load()) {
        pending_ = 0;
        QTimer::singleShot(0, this, [this] {
            ScanResult r;
            r.status = ScanResult::Cancelled;
            emit scanFinished(r);
        });
    }
}

} // namespace chronik::ui::sane

#include "sanescanner.moc"
