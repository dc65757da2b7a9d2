#pragma once
// The settings a scan is made with, as the scan dialog offers them: resolution, mode, source and
// paper size, taken from what the device's own options allow, and kept per device in the program's
// settings file.
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace chronik::documents {

// What a device allows, in its scanner library's terms. An empty list: the device has no such
// option (or none that can be set).
struct DeviceOptions {
    QList<int> resolutions; // dots per inch
    QStringList modes;      // the device's own mode values ("Color", "Gray", "Lineart", ...)
    QStringList sources;    // the device's own source values ("Flatbed", "ADF", ...)
    double widthMm = 0;     // the scan area; 0: the device has no area options
    double heightMm = 0;
};

// One scan's settings; an empty text or 0 leaves the device's own default.
struct ScanSettings {
    int resolution = 0;
    QString mode;   // a value of DeviceOptions::modes
    QString source; // a value of DeviceOptions::sources
    QString paper;  // "A4", "A5", "Letter"; empty: the whole area
    bool operator==(const ScanSettings&) const = default;
};

enum class ModeKind { Colour, Grey, BlackWhite };

// The kind of a device's mode value, when it is one of the three the dialog offers.
std::optional<ModeKind> modeKind(const QString& value);
// "Farbe", "Graustufen", "Schwarzweiß".
QString modeLabel(ModeKind kind);
// A source value as the dialog shows it: "Flachbett", "Einzug", or the device's own name.
QString sourceLabel(const QString& value);

// The resolutions the dialog offers for a range option: the usual steps from 75 to 2400 dpi that
// lie in [min, max] and on its quantisation (quant 0: any), or min and max when none does.
QList<int> resolutionsInRange(int min, int max, int quant);

struct Paper {
    QString name;  // "A4", "A5", "Letter", or empty for the whole area
    QString label; // "A4", "A5", "Letter", "Ganze Fläche"
    double widthMm = 0;
    double heightMm = 0;
};
// "A4", "A5" or "Letter" with its size; nullopt for any other name.
std::optional<Paper> paperNamed(const QString& name);
// The paper sizes that fit in the area, then the whole area; none when the device has no area.
QList<Paper> papersFor(const DeviceOptions& device);

// The settings shown for a device: the remembered ones where the device still allows them, else
// 150 dpi (or the nearest), colour (or the first mode offered), the first source and A4 (or the
// whole area).
ScanSettings settingsFor(const DeviceOptions& device, const std::optional<ScanSettings>& remembered);

// The settings remembered for a device in Norvik-Chronik.ini, and storing them there.
std::optional<ScanSettings> rememberedSettings(const storage::DataFolder& folder, const QString& device);
storage::IoResult rememberSettings(const storage::DataFolder& folder, const QString& device,
                                   const ScanSettings& settings);

} // namespace chronik::documents
