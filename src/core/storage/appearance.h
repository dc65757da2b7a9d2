#pragma once
// The appearance files: farben.frb (the settings record, 1976 bytes), farb.txt (the colour chooser's
// sixteen custom colours) and Styledat.txt (the name of the active visual style).
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace chronik::storage {

// Colours are stored as 0x00BBGGRR: red in the low byte, then green, then blue. Negative values are
// system colours and are kept as they are.
constexpr std::int32_t farbwert(int rot, int gruen, int blau) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(blau & 0xFF) << 16) |
                                     (static_cast<std::uint32_t>(gruen & 0xFF) << 8) |
                                     static_cast<std::uint32_t>(rot & 0xFF));
}
constexpr int redPart(std::int32_t farbe) {
    return farbe & 0xFF;
}
constexpr int greenPart(std::int32_t farbe) {
    return (farbe >> 8) & 0xFF;
}
constexpr int bluePart(std::int32_t farbe) {
    return (farbe >> 16) & 0xFF;
}

// The table fonts of one screen class.
struct FontBlock {
    static constexpr int kSize = 100;
    static constexpr int kNameCap = 20;

    QString DatenSchrift;        // main screen tables, data font
    QString TitelSchrift;        // main screen tables, header font
    QString AusgabeTitelSchrift; // data output tables, header font
    QString AusgabeDatenSchrift; // data output tables and the lists of search, categories, totals
    std::int32_t DatenGroesse = 0;
    std::int32_t TitelGroesse = 0;
    std::int32_t AusgabeTitelGroesse = 0;
    std::int32_t AusgabeDatenGroesse = 0;

    friend bool operator==(const FontBlock&, const FontBlock&) = default;
};

struct AppearanceSettings {
    static constexpr int kSize = 1976;
    // Font blocks in the order 800 normal, 800 large, 1024 normal, 1024 large, 1280 normal,
    // 1280 large, 1600 normal, 1600 large.
    static constexpr int kFontBlocks = 8;

    // A default-constructed record holds the defaults ("Grundeinstellung"), reserved fields included.
    AppearanceSettings();

    std::int32_t HauptHintergrundFarbe;
    std::int32_t DatenbildFarbe;
    std::int32_t HauptKopfHgFarbe;
    std::int32_t HauptKopfSchriftFarbe;
    std::int32_t HauptDatenHgFarbe;
    std::int32_t HauptDatenSchriftFarbe;
    std::int32_t AbgelaufenFarbe;
    std::int32_t InnenFarbe;
    std::int32_t SchriftzugFarbe;
    std::int32_t MenueleisteFarbe;
    std::int32_t UmrandungFarbe;
    std::int32_t ListeHgFarbe;
    std::int32_t ListeSchriftFarbe;
    std::int32_t SummenzeileFarbe;
    std::int32_t MarkiertHgFarbe;
    std::int32_t MarkiertSchriftFarbe;
    std::int32_t AusgabeDatenHgFarbe;
    std::int32_t AusgabeKopfHgFarbe;
    std::int32_t AusgabeDatenSchriftFarbe;
    std::int32_t AusgabeKopfSchriftFarbe;
    QString ListeSchriftart; // capacity 30
    std::int32_t ListeSchriftgroesse;
    std::array<FontBlock, kFontBlocks> Schriftbloecke;
    std::int32_t AusgabeTitelGroesse;
    std::int32_t AusgabeDatenGroesse;
    QString AusgabeTitelSchrift; // capacity 20
    QString AusgabeDatenSchrift; // capacity 20
    std::int32_t TitelGroesse;
    std::int32_t DatenGroesse;
    QString TitelSchrift;             // capacity 20
    QString DatenSchrift;             // capacity 20
    std::int32_t HintergrundAlsFarbe; // 1 = colour, 0 = picture
    QString HintergrundBild;          // file name in "Hintergrund/", capacity 50
    std::int32_t HauptVerlaufEndFarbe;
    std::int32_t AusgabeVerlaufEndFarbe;
    std::int32_t HauptKopf3D;
    std::int32_t AusgabeKopf3D;
    std::int32_t HauptDaten3D;
    std::int32_t AusgabeDaten3D;

    // The bytes as read (the default bytes for a new record); reserved fields are written back from here.
    QByteArray raw;

    QByteArray encode() const;
    static AppearanceSettings decode(const QByteArray& bytes); // bytes shorter than kSize: zeros behind
};

inline const QString kAppearanceFile = QStringLiteral("farben.frb");
inline const QString kCustomColoursFile = QStringLiteral("farb.txt");
inline const QString kStyleFile = QStringLiteral("Styledat.txt");

// Reads farben.frb into rec. A missing file or one shorter than the record is rewritten with the
// defaults, which rec then holds; a short one is first kept as a damaged copy (keptcopy.h, the
// result's notice() says so; when that fails, rec holds the defaults and the file stays). An entry that
// cannot be opened at all (a folder, a dangling link) gives the defaults in memory, is left alone, and fails.
IoResult farben_lesen(const DataFolder& folder, AppearanceSettings& rec);
// Writes rec as farben.frb, creating the file when missing; a short or longer file is kept first
// (writeSingleRecord).
IoResult farben_speichern(const DataFolder& folder, const AppearanceSettings& rec);
// Sets rec to the defaults and writes them ("Grundeinstellung").
IoResult farben_grundwerte(const DataFolder& folder, AppearanceSettings& rec);

// The sixteen custom colours of the colour chooser, ColorA to ColorP.
using CustomColours = std::array<std::int32_t, 16>;
inline constexpr std::int32_t kWeiss = 0xFFFFFF;

// Parses the text of farb.txt: lines "ColorA=" .. "ColorP=" with six hexadecimal digits (either
// case). A missing or malformed line gives white.
CustomColours parseCustomColours(const QByteArray& text);
// The text of farb.txt: "ColorA=BBGGRR" in upper case, CR LF after every line.
QByteArray formatCustomColours(const CustomColours& colours);
// Reads farb.txt; a missing or unreadable file gives sixteen white colours.
CustomColours farbtxt_lesen(const DataFolder& folder);
// Writes farb.txt, creating it when missing.
IoResult farbtxt_speichern(const DataFolder& folder, const CustomColours& colours);

// The first line of Styledat.txt; empty when the file is missing or empty (the system look "Windows").
QString styledat_lesen(const DataFolder& folder);
// Writes name as the whole content of Styledat.txt, without a line end.
IoResult styledat_speichern(const DataFolder& folder, const QString& name);

} // namespace chronik::storage
