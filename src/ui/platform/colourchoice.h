#pragma once
// A colour choice with the custom colours of farb.txt, as both programs make it: farb.txt is loaded
// into the chooser before the choice and written back afterwards, by the main program only after a
// confirmed choice, by the reminder program after every choice.
#include "core/storage/appearance.h"
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"
#include "ui/platform/platform.h"

#include <QColor>
#include <cstdint>
#include <optional>

class QWidget;

namespace chronik::ui {

// When farb.txt is written back.
enum class CustomColoursWrite { AfterConfirmed, AfterEveryChoice };

struct ColourChoice {
    std::optional<std::int32_t> colour; // the chosen colour as stored (0x00BBGGRR); nothing when cancelled
    storage::IoResult written = storage::IoResult::success(); // farb.txt written (ok when not written)
};

// Opens the Platform's colour chooser on the custom colours of farb.txt, preset with preset (no
// preset: nothing), and writes farb.txt back as when says.
ColourChoice chooseStoredColour(Platform& platform, const storage::DataFolder& folder,
                                std::optional<std::int32_t> preset, CustomColoursWrite when,
                                QWidget* parent = nullptr);

// A colour as stored (0x00BBGGRR) from a Qt colour.
std::int32_t storedColour(const QColor& colour);
// The custom colours of the chooser from their stored values and back (an invalid colour is white).
CustomColours toChooser(const storage::CustomColours& stored);
storage::CustomColours fromChooser(const CustomColours& colours);

} // namespace chronik::ui
