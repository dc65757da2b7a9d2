/*
 * Converts the appearance settings between a fixed 1976-byte record and named fields, and reads
 * and writes the custom colour list and the style name as small text files. Two tables of offsets,
 * member pointers and defaults drive the constructor, encode() and decode() alike, so a field
 * entered there is handled in all three; the eight font blocks are handled by loops of their own.
 * Bytes that belong to no named field travel in raw, which encode() takes as its base. Loading
 * falls back to the defaults when the record cannot be used, and the colour parser falls back to
 * white entry by entry.
 */
#include "core/storage/appearance.h"

#include "core/storage/safewriter.h"
#include "core/storage/singlerecord.h"
#include "core/text/fields.h"

#include <QFile>
#include <QFileInfo>

namespace chronik::storage {
namespace {

using text::getI32;
using text::getShortString;
using text::putI32;

using S = AppearanceSettings;

// One 32-bit value of the record. The member pointer lets the same row set the default, write the
// value and read it back, so an offset is stated in one place.
struct IntField {
    int offset;
    std::int32_t S::*field;
    std::int32_t standard;
};

// Every named integer and colour with its offset and default.
const IntField kIntFields[] = {
    {0, &S::HauptHintergrundFarbe, 12707550},
    {8, &S::DatenbildFarbe, 10738383},
    {12, &S::HauptKopfHgFarbe, 962484},
    {16, &S::HauptKopfSchriftFarbe, 8404992},
    {20, &S::HauptDatenHgFarbe, 10998220},
    {24, &S::HauptDatenSchriftFarbe, 8404992},
    {28, &S::AbgelaufenFarbe, 14341568},
    {32, &S::InnenFarbe, 12707550},
    {36, &S::SchriftzugFarbe, 15592672},
    {40, &S::MenueleisteFarbe, 10738383},
    {44, &S::UmrandungFarbe, 10738383},
    {48, &S::ListeHgFarbe, 14934482},
    {52, &S::ListeSchriftFarbe, 16744576},
    {56, &S::SummenzeileFarbe, 14341568},
    {60, &S::MarkiertHgFarbe, 14145495},
    {64, &S::MarkiertSchriftFarbe, 128},
    {68, &S::AusgabeDatenHgFarbe, 10738383},
    {72, &S::AusgabeKopfHgFarbe, 9088172},
    {76, &S::AusgabeDatenSchriftFarbe, 8388608},
    {80, &S::AusgabeKopfSchriftFarbe, 8388608},
    {252, &S::ListeSchriftgroesse, 8},
    {1116, &S::AusgabeTitelGroesse, 10},
    {1120, &S::AusgabeDatenGroesse, 8},
    {1168, &S::TitelGroesse, 10},
    {1172, &S::DatenGroesse, 8},
    {1300, &S::HintergrundAlsFarbe, 0},
    {1908, &S::HauptVerlaufEndFarbe, 11463913},
    {1912, &S::AusgabeVerlaufEndFarbe, 8450283},
    {1916, &S::HauptKopf3D, 1},
    {1920, &S::AusgabeKopf3D, 1},
    {1924, &S::HauptDaten3D, 1},
    {1928, &S::AusgabeDaten3D, 1},
};

// One text of the record. capacity counts characters without the length byte in front, so a field
// takes capacity + 1 bytes: the 20 characters at 1124 end just before the next field at 1145.
struct TextField {
    int offset;
    int capacity;
    QString S::*field;
    const char* standard;
};

const TextField kTextFields[] = {
    {146, 30, &S::ListeSchriftart, "Verdana"},    {1124, 20, &S::AusgabeTitelSchrift, "Arial"},
    {1145, 20, &S::AusgabeDatenSchrift, "Arial"}, {1176, 20, &S::TitelSchrift, "Arial"},
    {1197, 20, &S::DatenSchrift, "Arial"},        {1344, 50, &S::HintergrundBild, "marbl24m.bmp"},
};

// Start of the font blocks. Block k begins at 316 + 100 * k, so the last one (k = 7) begins at
// 1016 and ends before 1116, the offset of AusgabeTitelGroesse.
constexpr int kSchriftbloecke = 316;

// Default sizes (data, header, output header, output data) of the eight font blocks.
constexpr int kBlockSizes[8][4] = {
    {8, 10, 10, 8}, {7, 9, 8, 7},  {8, 10, 11, 10},  {7, 9, 10, 8},
    {9, 11, 10, 8}, {8, 9, 10, 8}, {12, 13, 13, 11}, {10, 11, 10, 8},
};

// The record holding only the reserved fields' defaults; the named fields are put on top of it.
QByteArray reservedDefaults() {
    // Starts from zeros so that reserved bytes without a default below have a fixed value too.
    QByteArray b(S::kSize, '\0');
    char* p = b.data();
    putI32(p, 4, 14341568);
    text::putShortString(p, 84, 30, QStringLiteral("Times New Roman"));
    text::putShortString(p, 115, 30, QStringLiteral("Times New Roman"));
    text::putShortString(p, 177, 30, QStringLiteral("Verdana"));
    text::putShortString(p, 208, 30, QStringLiteral("Verdana"));
    // These go to 240, 244 and 248. Offset 252 is left out because it belongs to
    // ListeSchriftgroesse in kIntFields; the reserved values go on at 256.
    const std::int32_t at240[] = {10, 12, 10};
    for (int i = 0; i < 3; ++i) {
        putI32(p, 240 + 4 * i, at240[i]);
    }
    putI32(p, 256, 10);
    putI32(p, 260, 8);
    const std::int32_t at264[] = {14472640, 8450283, 10469119, 9793773, 8454016, 16744703, 8388736, 255};
    for (int i = 0; i < 8; ++i) {
        putI32(p, 264 + 4 * i, at264[i]);
    }
    // The last of these is at 312, so the run ends exactly where the font blocks begin.
    for (int i = 0; i < 5; ++i) {
        putI32(p, 296 + 4 * i, 10);
    }
    return b;
}

} // namespace

// The order matters: raw must hold the reserved defaults before encode() runs, since encode()
// copies them from there, and the integer members have no value until the first loop has set them.
// The closing encode() puts the named defaults into raw as well, so raw is the complete default
// record.
AppearanceSettings::AppearanceSettings() : raw(reservedDefaults()) {
    for (const IntField& f : kIntFields) {
        this->*f.field = f.standard;
    }
    for (const TextField& f : kTextFields) {
        this->*f.field = QString::fromLatin1(f.standard);
    }
    for (int k = 0; k < kFontBlocks; ++k) {
        FontBlock& b = Schriftbloecke[static_cast<std::size_t>(k)];
        b.DatenSchrift = b.TitelSchrift = b.AusgabeTitelSchrift = b.AusgabeDatenSchrift =
            QStringLiteral("Arial");
        // The columns of kBlockSizes follow the order of the size members in FontBlock; changing
        // one order without the other would swap sizes.
        b.DatenGroesse = kBlockSizes[k][0];
        b.TitelGroesse = kBlockSizes[k][1];
        b.AusgabeTitelGroesse = kBlockSizes[k][2];
        b.AusgabeDatenGroesse = kBlockSizes[k][3];
    }
    raw = encode();
}

// Works on a copy of raw and lays the named fields over it, so reserved bytes pass through
// unchanged while a named field wins over whatever raw holds at its place. raw itself is not
// updated.
QByteArray AppearanceSettings::encode() const {
    QByteArray out = fittedRecord(raw, kSize);
    char* p = out.data();
    for (const IntField& f : kIntFields) {
        putI32(p, f.offset, this->*f.field);
    }
    for (const TextField& f : kTextFields) {
        text::putShortStringIfChanged(p, f.offset, f.capacity, this->*f.field);
    }
    for (int k = 0; k < kFontBlocks; ++k) {
        // Offsets inside a block count from q: four names of 21 bytes (length byte plus 20) fill 0
        // to 83, and four integers fill 84 to 99. decode() uses the same numbers, so change both
        // together.
        char* q = p + kSchriftbloecke + k * FontBlock::kSize;
        const FontBlock& b = Schriftbloecke[static_cast<std::size_t>(k)];
        text::putShortStringIfChanged(q, 0, FontBlock::kNameCap, b.DatenSchrift);
        text::putShortStringIfChanged(q, 21, FontBlock::kNameCap, b.TitelSchrift);
        text::putShortStringIfChanged(q, 42, FontBlock::kNameCap, b.AusgabeTitelSchrift);
        text::putShortStringIfChanged(q, 63, FontBlock::kNameCap, b.AusgabeDatenSchrift);
        putI32(q, 84, b.DatenGroesse);
        putI32(q, 88, b.TitelGroesse);
        putI32(q, 92, b.AusgabeTitelGroesse);
        putI32(q, 96, b.AusgabeDatenGroesse);
    }
    return out;
}

// The defaults set by the constructor do not survive here: raw and every named field are
// overwritten. Input that is too short therefore yields zeros and empty texts, not defaults, which
// is why farben_lesen treats a short file separately.
AppearanceSettings AppearanceSettings::decode(const QByteArray& bytes) {
    AppearanceSettings s;
    s.raw = fittedRecord(bytes, kSize);
    const char* p = s.raw.constData();
    for (const IntField& f : kIntFields) {
        s.*f.field = getI32(p, f.offset);
    }
    for (const TextField& f : kTextFields) {
        s.*f.field = getShortString(p, f.offset, f.capacity);
    }
    for (int k = 0; k < kFontBlocks; ++k) {
        const char* q = p + kSchriftbloecke + k * FontBlock::kSize;
        FontBlock& b = s.Schriftbloecke[static_cast<std::size_t>(k)];
        b.DatenSchrift = getShortString(q, 0, FontBlock::kNameCap);
        b.TitelSchrift = getShortString(q, 21, FontBlock::kNameCap);
        b.AusgabeTitelSchrift = getShortString(q, 42, FontBlock::kNameCap);
        b.AusgabeDatenSchrift = getShortString(q, 63, FontBlock::kNameCap);
        b.DatenGroesse = getI32(q, 84);
        b.TitelGroesse = getI32(q, 88);
        b.AusgabeTitelGroesse = getI32(q, 92);
        b.AusgabeDatenGroesse = getI32(q, 96);
    }
    return s;
}

IoResult farben_lesen(const DataFolder& folder, AppearanceSettings& rec) {
    const QString path = folder.file(kAppearanceFile);
    const SingleRecordRead read = readSingleRecord(path, AppearanceSettings::kSize);
    switch (read.state) {
    case SingleRecordRead::State::Ok:
        rec = AppearanceSettings::decode(read.bytes);
        return IoResult::success();
    case SingleRecordRead::State::Missing:
        // A first start without the file ends here, so reading can write to the folder and can
        // fail because of that write.
        return farben_grundwerte(folder, rec);
    case SingleRecordRead::State::Short: {
        // The defaults replace a damaged file; the writer keeps it beside first, and without that
        // copy the file stays as it is.
        IoResult r = farben_grundwerte(folder, rec);
        if (!r) {
            rec = AppearanceSettings();
        }
        return r;
    }
    case SingleRecordRead::State::Unreadable:
        break;
    }
    // rec gets usable values even though the result is a failure; nothing is written on this path.
    rec = AppearanceSettings();
    return IoResult::failure(readFailedText(path));
}

IoResult farben_speichern(const DataFolder& folder, const AppearanceSettings& rec) {
    return writeSingleRecord(folder.file(kAppearanceFile), rec.encode());
}

// rec is replaced before the write, so it holds the defaults even when writing fails. Reserved
// bytes from an earlier read are dropped with the old raw.
IoResult farben_grundwerte(const DataFolder& folder, AppearanceSettings& rec) {
    rec = AppearanceSettings();
    return farben_speichern(folder, rec);
}

// Starts with sixteen white entries and overwrites those that have a valid line. Of two valid
// lines for one colour the later wins; a malformed line leaves the entry as it was.
// "ColorB=0000FF" sets out[1] to 255, which is pure red.
CustomColours parseCustomColours(const QByteArray& text) {
    CustomColours out;
    out.fill(kWeiss);
    const QList<QByteArray> lines = text.split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed(); // also drops the CR of CR LF
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) {
            continue;
        }
        const QByteArray key = line.left(eq).trimmed().toLower();
        const QByteArray value = line.mid(eq + 1).trimmed();
        // The length test comes first so that key[5] exists. The key is already in lower case, so
        // "COLORC" and "colorc" both give index 2.
        if (key.size() != 6 || !key.startsWith("color") || key[5] < 'a' || key[5] > 'p') {
            continue;
        }
        // One to eight characters pass, so shorter values and leading zeros are accepted. Eight
        // hexadecimal digits still fit into 32 bits, and the range test below refuses what exceeds
        // 24.
        if (value.isEmpty() || value.size() > 8) {
            continue;
        }
        bool ok = false;
        const uint v = value.toUInt(&ok, 16);
        if (!ok || v > 0xFFFFFFu || value.startsWith('+') || value.startsWith('-')) {
            continue;
        }
        out[static_cast<std::size_t>(key[5] - 'a')] = static_cast<std::int32_t>(v);
    }
    return out;
}

QByteArray formatCustomColours(const CustomColours& colours) {
    QByteArray out;
    for (int i = 0; i < 16; ++i) {
        // Dropping the top byte keeps the number within six digits; a negative value loses its
        // sign this way, -1 becoming FFFFFF.
        const auto v = static_cast<std::uint32_t>(colours[static_cast<std::size_t>(i)]) & 0xFFFFFFu;
        out += "Color";
        out += static_cast<char>('A' + i);
        out += '=';
        // Padding keeps the width fixed: 255 becomes "ff", then "FF", then "0000FF".
        out += QByteArray::number(v, 16).toUpper().rightJustified(6, '0');
        out += "\r\n";
    }
    return out;
}

// A file that is missing or does not open leaves text empty, and parsing that gives white
// throughout. The caller cannot tell this from a file that holds sixteen white entries.
CustomColours farbtxt_lesen(const DataFolder& folder) {
    const QString path = folder.file(kCustomColoursFile);
    QByteArray text;
    if (QFileInfo(path).isFile()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            text = f.read(64 * 1024); // sixteen short lines; more is not a colour file
        }
    }
    return parseCustomColours(text);
}

// The text is built from colours alone, so other lines the file may have held are not carried
// over.
IoResult farbtxt_speichern(const DataFolder& folder, const CustomColours& colours) {
    return writeWholeFile(folder.file(kCustomColoursFile), formatCustomColours(colours));
}

QString styledat_lesen(const DataFolder& folder) {
    return readFirstLine(folder.file(kStyleFile));
}

// name should be a single line, because styledat_lesen gives back just the first one.
IoResult styledat_speichern(const DataFolder& folder, const QString& name) {
    return writeTextFile(folder.file(kStyleFile), name);
}

} // namespace chronik::storage
