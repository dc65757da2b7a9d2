/*
 * Converts colours between QColor and the stored integer form, and runs the colour dialog around
 * that. The saved custom colours are loaded and handed to the platform's chooser, then converted
 * back and saved from the same variable, depending on the outcome and the caller's mode.
 */
#include "ui/platform/colourchoice.h"

namespace chronik::ui {

std::int32_t storedColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return storage::farbwert(rgb.red(), rgb.green(), rgb.blue());
}

CustomColours toChooser(const storage::CustomColours& stored) {
    CustomColours out;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] =
            QColor(storage::redPart(stored[i]), storage::greenPart(stored[i]), storage::bluePart(stored[i]));
    }
    return out;
}

storage::CustomColours fromChooser(const CustomColours& colours) {
    storage::CustomColours out{};
    for (size_t i = 0; i < out.size(); ++i) {
        // An invalid QColor reports 0 for red, green and blue and would be stored as black, so an
        // unset slot becomes kWeiss.
        out[i] = colours[i].isValid() ? storedColour(colours[i]) : storage::kWeiss;
    }
    return out;
}

ColourChoice chooseStoredColour(Platform& platform, const storage::DataFolder& folder,
                                std::optional<std::int32_t> preset, CustomColoursWrite when,
                                QWidget* parent) {
    CustomColours custom = toChooser(storage::farbtxt_lesen(folder));
    const QColor initial =
        preset ? QColor(storage::redPart(*preset), storage::greenPart(*preset), storage::bluePart(*preset))
               : QColor();
    const std::optional<QColor> chosen = platform.chooseColour(initial, custom, parent);
    ColourChoice out;
    if (chosen && chosen->isValid()) {
        out.colour = storedColour(*chosen);
    }
    // With AfterEveryChoice the custom colours are saved even if no colour was picked; otherwise
    // only a picked colour causes the write.
    if (out.colour || when == CustomColoursWrite::AfterEveryChoice) {
        out.written = storage::farbtxt_speichern(folder, fromChooser(custom));
    }
    return out;
}

} // namespace chronik::ui
