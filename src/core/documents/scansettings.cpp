/*
 * Chooses the settings a scan starts with and keeps them per device. The mode, source and paper
 * helpers turn the device's own values and area into what can be offered. settingsFor checks each
 * remembered value on its own, so one that no longer fits falls back without losing the others.
 * rememberSettings and rememberedSettings share one group name per device, and what they load
 * still has to pass through settingsFor to fit the device.
 */
#include "core/documents/scansettings.h"

#include "core/storage/programsettings.h"

#include <QUrl>

#include <cmath>

namespace chronik::documents {

namespace {

constexpr int kUsualResolutions[] = {75, 100, 150, 200, 300, 400, 600, 1200, 2400};
constexpr int kWantedResolution = 150;

QString groupOf(const QString& device) {
    // A device name may hold "/" or ":"; encoded it is one group name.
    return QStringLiteral("Scanner/") + QString::fromLatin1(QUrl::toPercentEncoding(device));
}

} // namespace

// The kinds are tried in order and the first one with a matching word decides: "Color Halftone" is
// Colour, although it also holds a black-and-white word.
std::optional<ModeKind> modeKind(const QString& value) {
    const QString v = value.toLower();
    if (v.contains(QStringLiteral("color")) || v.contains(QStringLiteral("colour"))) {
        return ModeKind::Colour;
    }
    if (v.contains(QStringLiteral("gray")) || v.contains(QStringLiteral("grey"))) {
        return ModeKind::Grey;
    }
    if (v.contains(QStringLiteral("lineart")) || v.contains(QStringLiteral("binary")) ||
        v.contains(QStringLiteral("black")) || v.contains(QStringLiteral("halftone"))) {
        return ModeKind::BlackWhite;
    }
    return std::nullopt;
}

QString modeLabel(ModeKind kind) {
    switch (kind) {
    case ModeKind::Colour:
        return QStringLiteral("Farbe");
    case ModeKind::Grey:
        return QStringLiteral("Graustufen");
    case ModeKind::BlackWhite:
        return QStringLiteral("Schwarzweiß");
    }
    return QString();
}

QString sourceLabel(const QString& value) {
    const QString v = value.toLower();
    // "normal" must be the whole value, whereas "flatbed" may stand anywhere in it.
    if (v.contains(QStringLiteral("flatbed")) || v == QStringLiteral("normal")) {
        return QStringLiteral("Flachbett");
    }
    if (v.contains(QStringLiteral("adf")) || v.contains(QStringLiteral("feeder")) ||
        v.contains(QStringLiteral("automatic document"))) {
        return QStringLiteral("Einzug");
    }
    return value;
}

// Steps are counted from min, not from 0: for 50 to 600 with quant 50, 75 drops out while 100,
// 150, 200, 300, 400 and 600 stay. A min of 0 or less, or a max below min, gives an empty list.
QList<int> resolutionsInRange(int min, int max, int quant) {
    QList<int> out;
    if (min <= 0 || max < min) {
        return out;
    }
    for (int r : kUsualResolutions) {
        if (r >= min && r <= max && (quant <= 0 || (r - min) % quant == 0)) {
            out.append(r);
        }
    }
    // A range such as 80 to 90 holds no usual step, so its two ends are offered, or a single value
    // when they coincide.
    if (out.isEmpty()) {
        out.append(min);
        if (max != min) {
            out.append(max);
        }
    }
    return out;
}

namespace {
// Sizes are upright, in millimetres. A4 must stay first: settingsFor tells that it fits by looking
// at the first entry of papersFor.
QList<Paper> paperSizes() {
    return {{QStringLiteral("A4"), QStringLiteral("A4"), 210, 297},
            {QStringLiteral("A5"), QStringLiteral("A5"), 148, 210},
            {QStringLiteral("Letter"), QStringLiteral("Letter"), 215.9, 279.4}};
}
} // namespace

std::optional<Paper> paperNamed(const QString& name) {
    for (const Paper& p : paperSizes()) {
        if (p.name == name) {
            return p;
        }
    }
    return std::nullopt;
}

QList<Paper> papersFor(const DeviceOptions& device) {
    QList<Paper> out;
    if (device.widthMm <= 0 || device.heightMm <= 0) {
        return out;
    }
    for (const Paper& p : paperSizes()) {
        // A device area a fraction of a millimetre short still takes the paper.
        if (p.widthMm <= device.widthMm + 1 && p.heightMm <= device.heightMm + 1) {
            out.append(p);
        }
    }
    out.append(Paper{QString(), QStringLiteral("Ganze Fläche"), device.widthMm, device.heightMm});
    return out;
}

ScanSettings settingsFor(const DeviceOptions& device, const std::optional<ScanSettings>& remembered) {
    ScanSettings s;
    if (!device.resolutions.isEmpty()) {
        if (remembered && device.resolutions.contains(remembered->resolution)) {
            s.resolution = remembered->resolution;
        } else {
            // The comparison below is strict, so on a tie the earlier entry wins: of 100 and 200,
            // both 50 away from 150, the one listed first stays.
            s.resolution = device.resolutions.first();
            for (int r : device.resolutions) {
                if (std::abs(r - kWantedResolution) < std::abs(s.resolution - kWantedResolution)) {
                    s.resolution = r;
                }
            }
        }
    }
    // Modes of no known kind are left out, so neither a remembered value nor the fallback can
    // select one; with none left the mode stays empty.
    QStringList offered;
    for (const QString& m : device.modes) {
        if (modeKind(m)) {
            offered.append(m);
        }
    }
    if (remembered && offered.contains(remembered->mode)) {
        s.mode = remembered->mode;
    } else {
        for (const QString& m : offered) {
            if (modeKind(m) == ModeKind::Colour) {
                s.mode = m;
                break;
            }
        }
        if (s.mode.isEmpty() && !offered.isEmpty()) {
            s.mode = offered.first();
        }
    }
    if (remembered && device.sources.contains(remembered->source)) {
        s.source = remembered->source;
    } else if (!device.sources.isEmpty()) {
        s.source = device.sources.first();
    }
    const QList<Paper> papers = papersFor(device);
    // An empty remembered paper matches the whole-area entry that papersFor adds last, so that
    // choice is kept instead of turning into A4.
    bool rememberedFits = false;
    for (const Paper& p : papers) {
        rememberedFits = rememberedFits || (remembered && p.name == remembered->paper);
    }
    if (remembered && rememberedFits) {
        s.paper = remembered->paper;
    } else if (!papers.isEmpty() && papers.first().name == QStringLiteral("A4")) {
        s.paper = QStringLiteral("A4");
    }
    return s;
}

std::optional<ScanSettings> rememberedSettings(const storage::DataFolder& folder, const QString& device) {
    const QMap<QString, QVariant> v = storage::readSettingsGroup(folder, groupOf(device));
    if (v.isEmpty()) {
        return std::nullopt;
    }
    // A missing key reads as 0 or an empty text. settingsFor replaces such a resolution, mode or
    // source unless the device lists it, but takes an empty paper as the whole area.
    ScanSettings s;
    s.resolution = v.value(QStringLiteral("resolution")).toInt();
    s.mode = v.value(QStringLiteral("mode")).toString();
    s.source = v.value(QStringLiteral("source")).toString();
    s.paper = v.value(QStringLiteral("paper")).toString();
    return s;
}

storage::IoResult rememberSettings(const storage::DataFolder& folder, const QString& device,
                                   const ScanSettings& settings) {
    // The keys must match those rememberedSettings reads, or a value would come back as 0 or empty
    // without an error.
    return storage::writeSettingsGroup(folder, groupOf(device),
                                       {{QStringLiteral("resolution"), settings.resolution},
                                        {QStringLiteral("mode"), settings.mode},
                                        {QStringLiteral("source"), settings.source},
                                        {QStringLiteral("paper"), settings.paper}});
}

} // namespace chronik::documents
