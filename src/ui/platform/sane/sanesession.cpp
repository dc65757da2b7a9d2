/*
 * Runs one SANE session: lists the devices, reads what a device allows and scans one image. The
 * requests share two pieces of state: whether the library has started, and the handle of the last
 * scan's device, which stays open until stop() closes it; describe, scan and the destructor begin
 * with that call. A scan opens the device, applies the settings, collects the raw frames and lets
 * decodeFrames turn them into an image. The helpers look options up by name, and an option the
 * device lacks is skipped.
 */
#include "ui/platform/sane/sanesession.h"

#include "ui/platform/sane/sanedecode.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace chronik::ui::sane {

namespace {

// In dpi; setResolution falls back to it when the wanted value is zero or negative.
constexpr int kWantedResolution = 150;

const SANE_Option_Descriptor* findOption(SANE_Handle h, const char* name, SANE_Int* index) {
    // Option 0 holds the number of options, itself included, so the named ones run from 1 to count
    // - 1. *index is written only on a match.
    SANE_Int count = 0;
    if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) {
        return nullptr;
    }
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        // The name can be null, as it may be for group headings, so it is tested before strcmp.
        if (d && d->name && std::strcmp(d->name, name) == 0) {
            *index = i;
            return d;
        }
    }
    return nullptr;
}

// Accepts null, so the result of findOption can be passed in unchecked. An inactive option has no
// meaning under the present settings, even if it is otherwise settable.
bool settable(const SANE_Option_Descriptor* d) {
    return d && SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap);
}

// The values of a settable string-list option; empty when the device has none.
QStringList stringValues(SANE_Handle h, const char* name) {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d = findOption(h, name, &index);
    QStringList out;
    if (!settable(d) || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) {
        return out;
    }
    // The list ends with a null pointer; it carries no length.
    for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s) {
        out.append(QString::fromUtf8(*s));
    }
    return out;
}

// Sets a string-list option to value when the device allows it.
void setStringOption(SANE_Handle h, const char* name, const QString& value) {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d = findOption(h, name, &index);
    // A value found in stringValues also proves that d is not null and is settable, so d needs no
    // check of its own below.
    if (value.isEmpty() || !stringValues(h, name).contains(value)) {
        return;
    }
    const QByteArray bytes = value.toUtf8();
    // The buffer has at least the option's declared size, since the backend may use that many
    // bytes, and always room for the closing zero: "Flatbed" with a size of 5 still gets 8 bytes.
    std::vector<char> buffer(size_t(qMax<SANE_Int>(d->size, SANE_Int(bytes.size() + 1))), 0);
    std::memcpy(buffer.data(), bytes.constData(), size_t(bytes.size()));
    sane_control_option(h, index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
}

// "mode" to colour: SANE's own colour value, else the first entry that names colour. Returns the
// SANE_INFO bits of the change.
[[maybe_unused]] SANE_Int setColourMode(SANE_Handle h) {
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
    // Runs only when the exact name was not found, and stops at the first match. Both spellings
    // are needed, because "colour" does not contain "color".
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

// The resolutions a device allows: its list, or the usual steps of its range.
QList<int> resolutions(SANE_Handle h) {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d = findOption(h, SANE_NAME_SCAN_RESOLUTION, &index);
    QList<int> out;
    if (!settable(d) || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED)) {
        return out;
    }
    const bool fixed = d->type == SANE_TYPE_FIXED;
    // A fixed-point word is scaled by 65536, so SANE_UNFIX has to come before the rounding to
    // whole dpi.
    auto toDpi = [fixed](SANE_Word w) { return int(std::lround(fixed ? SANE_UNFIX(w) : double(w))); };
    if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
        return documents::resolutionsInRange(toDpi(d->constraint.range->min), toDpi(d->constraint.range->max),
                                             toDpi(d->constraint.range->quant));
    }
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
        // Element 0 of a word list is its length. Rounding can make two entries equal, such as
        // 75.2 and 75.4, so repeats are dropped.
        for (SANE_Int i = 1; i <= d->constraint.word_list[0]; ++i) {
            const int dpi = toDpi(d->constraint.word_list[i]);
            if (dpi > 0 && !out.contains(dpi)) {
                out.append(dpi);
            }
        }
    }
    return out;
}

// The range of a geometry option in millimetres; nullopt when it is not a settable mm range.
std::optional<std::pair<double, double>> mmRange(SANE_Handle h, const char* name, SANE_Int* index) {
    const SANE_Option_Descriptor* d = findOption(h, name, index);
    if (!settable(d) || d->unit != SANE_UNIT_MM || d->constraint_type != SANE_CONSTRAINT_RANGE ||
        !d->constraint.range || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED)) {
        // Devices that give their area in pixels end here too; their area is neither reported nor
        // set.
        return std::nullopt;
    }
    const bool fixed = d->type == SANE_TYPE_FIXED;
    auto mm = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
    return std::pair{mm(d->constraint.range->min), mm(d->constraint.range->max)};
}

// Does not test whether the option is settable or value is in range; setArea has done both through
// mmRange before it calls.
void setMm(SANE_Handle h, const char* name, double value) {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d = findOption(h, name, &index);
    if (!d) {
        return;
    }
    SANE_Word w = d->type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
    sane_control_option(h, index, SANE_ACTION_SET_VALUE, &w, nullptr);
}

// The scan area from the top left corner of the device's area.
void setArea(SANE_Handle h, double widthMm, double heightMm) {
    SANE_Int index = 0;
    const auto tlx = mmRange(h, SANE_NAME_SCAN_TL_X, &index);
    const auto tly = mmRange(h, SANE_NAME_SCAN_TL_Y, &index);
    const auto brx = mmRange(h, SANE_NAME_SCAN_BR_X, &index);
    const auto bry = mmRange(h, SANE_NAME_SCAN_BR_Y, &index);
    // All four corners are checked before the first is written, so a device that offers just some
    // of them keeps its area untouched.
    if (!tlx || !tly || !brx || !bry) {
        return;
    }
    setMm(h, SANE_NAME_SCAN_TL_X, tlx->first);
    setMm(h, SANE_NAME_SCAN_TL_Y, tly->first);
    // The option is a position, not a width, so the left edge is added: from 5 mm, a 210 mm page
    // ends at 215. If the device ends at 212, the smaller value is taken.
    setMm(h, SANE_NAME_SCAN_BR_X, qMin(brx->second, tlx->first + widthMm));
    setMm(h, SANE_NAME_SCAN_BR_Y, qMin(bry->second, tly->first + heightMm));
}

// "resolution" to the allowed value nearest the wanted one, as an integer or a fixed-point option.
void setResolution(SANE_Handle h, int wanted) {
    const int target = wanted > 0 ? wanted : kWantedResolution;
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d = findOption(h, SANE_NAME_SCAN_RESOLUTION, &index);
    // The size must hold at least one word, otherwise the array of values at the end would be
    // empty.
    if (!settable(d) || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) ||
        d->size < SANE_Int(sizeof(SANE_Word))) {
        return;
    }
    const bool fixed = d->type == SANE_TYPE_FIXED;
    auto toDpi = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
    auto fromDpi = [fixed](double v) { return fixed ? SANE_FIX(v) : SANE_Word(std::lround(v)); };
    SANE_Word value = fromDpi(target);
    if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
        const SANE_Range* r = d->constraint.range;
        double v = qBound(toDpi(r->min), double(target), toDpi(r->max));
        const double quant = toDpi(r->quant);
        if (quant > 0) {
            // Steps count from the minimum, not from zero. With a range of 100 to 1200 in steps of
            // 200, a target of 150 gives 100 + round(0.25) * 200 = 100.
            v = toDpi(r->min) + std::round((v - toDpi(r->min)) / quant) * quant;
            // Rounding up can pass the maximum: in the same range a target of 1200 gives 5.5
            // steps, rounded to 6, so 1300, and one step back is 1100.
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
            // A tie keeps the earlier entry: for 150 in the list 100, 200 the choice is 100. The
            // list's own word is kept, so no rounding alters it.
            if (best < 0 || std::abs(v - target) < std::abs(best - target)) {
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

// nullopt stands for a frame type decodeFrames is not given; scan then ends as Failed.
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

ScanResult failed(const char* function, SANE_Status status) {
    ScanResult r;
    // A cancel reported by the device itself becomes Cancelled without an error text, like one
    // asked for by the caller.
    if (status == SANE_STATUS_CANCELLED) {
        r.status = ScanResult::Cancelled;
        return r;
    }
    r.status = ScanResult::Failed;
    r.error = callFailedText(QString::fromLatin1(function), status);
    return r;
}

ScanResult cancelledResult() {
    ScanResult r;
    r.status = ScanResult::Cancelled;
    return r;
}

} // namespace

// The device must be closed before sane_exit, after which no handle may be used.
SaneSession::~SaneSession() {
    stop();
    if (initialised_) {
        sane_exit();
    }
}

// A failed start leaves initialised_ false, so the next request tries again; after a success the
// library is not started twice.
bool SaneSession::init() {
    if (!initialised_) {
        SANE_Int version = 0;
        initialised_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    return initialised_;
}

ScannerList SaneSession::listDevices() {
    ScannerList list;
    if (!init()) {
        list.installed = false;
        return list;
    }
    const SANE_Device** devices = nullptr;
    // SANE_FALSE asks for devices reached over the network as well as local ones. The array
    // belongs to SANE and lasts until the next such call, so the names are copied into strings.
    if (sane_get_devices(&devices, SANE_FALSE) == SANE_STATUS_GOOD && devices) {
        for (const SANE_Device** d = devices; *d; ++d) {
            ScannerDevice dev;
            dev.name = QString::fromUtf8((*d)->name);
            dev.label = (QString::fromUtf8((*d)->vendor) + QLatin1Char(' ') + QString::fromUtf8((*d)->model))
                            .trimmed();
            list.devices.append(dev);
        }
    }
    // Two devices that look alike are told apart by their names.
    for (ScannerDevice& a : list.devices) {
        int alike = 0;
        for (const ScannerDevice& b : list.devices) {
            // Compares the labels without an added " (name)". Once the first of two "A B" has
            // become "A B (x)", it still counts as "A B", so the second is marked too. Each device
            // counts itself, hence the test for more than one.
            alike +=
                (b.label.section(QStringLiteral(" ("), 0, 0) == a.label.section(QStringLiteral(" ("), 0, 0));
        }
        if (alike > 1) {
            a.label += QStringLiteral(" (%1)").arg(a.name);
        }
    }
    return list;
}

// May be called at any time: without an open device it does nothing, and clearing handle_ prevents
// a second close.
void SaneSession::stop() {
    if (handle_) {
        sane_cancel(static_cast<SANE_Handle>(handle_));
        sane_close(static_cast<SANE_Handle>(handle_));
        handle_ = nullptr;
    }
}

documents::DeviceOptions SaneSession::describe(const QString& device) {
    documents::DeviceOptions options;
    // Closes the device of the last scan first, as it may be the same one and still be held open.
    stop();
    if (!init()) {
        return options;
    }
    // This handle stays local and is closed below, so handle_ refers to devices opened by scan
    // alone.
    SANE_Handle h = nullptr;
    const QByteArray name = device.toUtf8();
    if (sane_open(name.constData(), &h) != SANE_STATUS_GOOD) {
        // The same empty options come back when the library does not start, when the device does
        // not open and when it offers nothing.
        return options;
    }
    options.resolutions = resolutions(h);
    options.modes = stringValues(h, SANE_NAME_SCAN_MODE);
    options.sources = stringValues(h, SANE_NAME_SCAN_SOURCE);
    SANE_Int index = 0;
    const auto tlx = mmRange(h, SANE_NAME_SCAN_TL_X, &index);
    const auto tly = mmRange(h, SANE_NAME_SCAN_TL_Y, &index);
    const auto brx = mmRange(h, SANE_NAME_SCAN_BR_X, &index);
    const auto bry = mmRange(h, SANE_NAME_SCAN_BR_Y, &index);
    if (tlx && tly && brx && bry) {
        options.widthMm = brx->second - tlx->first;
        options.heightMm = bry->second - tly->first;
    }
    sane_close(h);
    return options;
}

ScanResult SaneSession::scan(const QString& device, const documents::ScanSettings& settings,
                             const std::function<bool()>& cancelled) {
    ScanResult result;
    stop();
    if (!init()) {
        result.status = ScanResult::NotInstalled;
        return result;
    }
    if (cancelled()) {
        return cancelledResult();
    }
    SANE_Handle h = nullptr;
    const QByteArray name = device.toUtf8();
    SANE_Status status = sane_open(name.constData(), &h);
    if (status != SANE_STATUS_GOOD) {
        return failed("sane_open", status);
    }
    // Stored before anything else can return, so that stop() can close the device however the scan
    // ends from here on.
    handle_ = h;
    // The settings, where the device allows them; without a mode, colour. The source goes first:
    // on some devices it changes the area. Descriptors are looked up afresh after each change,
    // which covers SANE_INFO_RELOAD_OPTIONS.
    setStringOption(h, SANE_NAME_SCAN_SOURCE, settings.source);
    if (settings.mode.isEmpty()) {
        setColourMode(h);
    } else {
        setStringOption(h, SANE_NAME_SCAN_MODE, settings.mode);
    }
    setResolution(h, settings.resolution);
    // Without a known paper the device keeps its own area.
    if (const std::optional<documents::Paper> paper = documents::paperNamed(settings.paper)) {
        setArea(h, paper->widthMm, paper->heightMm);
    }

    QList<Frame> frames;
    const char* failedIn = nullptr;
    int announced = -1;
    // One round per frame. A device may send a page as a single frame or as separate red, green
    // and blue ones, each needing its own sane_start.
    for (;;) {
        if (cancelled()) { // cancelled while the device opened or between frames
            return cancelledResult();
        }
        status = sane_start(h);
        if (status != SANE_STATUS_GOOD) {
            failedIn = "sane_start";
            break;
        }
        // Read after sane_start, since before it the values are just an estimate.
        SANE_Parameters p{};
        status = sane_get_parameters(h, &p);
        if (status != SANE_STATUS_GOOD) {
            failedIn = "sane_get_parameters";
            break;
        }
        const std::optional<Frame::Format> format = formatOf(p.format);
        if (!format) {
            result.status = ScanResult::Failed;
            result.error =
                QStringLiteral("Der Scanner liefert Bilder in einer Form, die nicht gelesen werden kann.");
            return result;
        }
        Frame frame;
        frame.format = *format;
        frame.depth = p.depth;
        frame.pixelsPerLine = p.pixels_per_line;
        frame.bytesPerLine = p.bytes_per_line;
        frame.lines = p.lines;
        // Keeps the smallest line count announced by the frames: 3508 and then 3500 give 3500. A
        // device that does not know the height in advance reports -1, which is passed over; if no
        // frame gives a count, announced stays -1.
        announced = p.lines > 0 ? (announced < 0 ? p.lines : qMin(announced, int(p.lines))) : announced;
        std::vector<SANE_Byte> buffer(64 * 1024);
        for (;;) {
            // Asked between blocks, so a cancel takes effect after the running sane_read returns.
            if (cancelled()) {
                return cancelledResult();
            }
            SANE_Int length = 0;
            status = sane_read(h, buffer.data(), SANE_Int(buffer.size()), &length);
            // The regular end of a frame, not an error.
            if (status == SANE_STATUS_EOF) {
                break;
            }
            if (status != SANE_STATUS_GOOD) {
                // The break leaves just the inner loop; failedIn carries the failure to the check
                // after it.
                failedIn = "sane_read";
                break;
            }
            // A read may return fewer bytes than the buffer holds, so length decides how much is
            // added.
            frame.data.append(reinterpret_cast<const char*>(buffer.data()), length);
        }
        if (failedIn) {
            break;
        }
        frames.append(std::move(frame));
        if (p.last_frame) {
            break;
        }
    }
    // Frames already read are dropped, and status still holds the value of the call that failed.
    if (failedIn) {
        return failed(failedIn, status);
    }
    QString error;
    result.image = decodeFrames(frames, &error);
    if (result.image.isNull()) {
        result.status = ScanResult::Failed;
        result.error = error;
        return result;
    }
    result.status = ScanResult::Scanned;
    result.announcedLines = announced;
    return result;
}

} // namespace chronik::ui::sane
