/*
 * Carries stored reminder options over to a window: the fonts first, then the colours of title,
 * captions and values. colourOf and storedColour convert between the stored integer and QColor in
 * opposite directions.
 */
#include "weckling/reminderoptionsview.h"

#include "core/storage/appearance.h"
#include "weckling/reminderwindow.h"

namespace chronik::weckling {

QColor colourOf(std::int32_t stored) {
    return QColor(storage::redPart(stored), storage::greenPart(stored), storage::bluePart(stored));
}

std::int32_t storedColour(const QColor& colour) {
    // Converts a colour held in another model, such as HSV, before its parts are read; alpha is
    // not stored.
    const QColor rgb = colour.toRgb();
    return storage::farbwert(rgb.red(), rgb.green(), rgb.blue());
}

void applyOptionsToWindow(ReminderWindow& window, const storage::ReminderOptions& options) {
    window.applyFonts(options.Schriftname, options.UeberschriftGroesse + 5, options.UeberschriftGroesse,
                      options.TextGroesse);
    // The program's default colours are kept readable on a dark style; colours the user chose stay.
    const storage::ReminderOptions defaults;
    // The flag compares values, so a user who picks exactly the default colour is treated as
    // having kept it.
    window.setTitleColour(colourOf(options.UeberschriftFarbe),
                          options.UeberschriftFarbe == defaults.UeberschriftFarbe);
    window.setCaptionColour(colourOf(options.TerminUeberschriftFarbe),
                            options.TerminUeberschriftFarbe == defaults.TerminUeberschriftFarbe);
    window.setValueColour(colourOf(options.TextFarbe), options.TextFarbe == defaults.TextFarbe);
}

} // namespace chronik::weckling
