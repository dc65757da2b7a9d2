#include "core/grid/colinfo.h"

#include "core/grid/separators.h"

#include <QStringList>

namespace chronik::grid {
namespace {

bool readInt(const QString& piece, qint32& field) {
    bool ok = false;
    const int v = piece.toInt(&ok);
    if (ok) {
        field = v;
    }
    return ok;
}

bool readColor(const QString& piece, Color& field) {
    const auto c = colorFromText(piece);
    if (c) {
        field = *c;
    }
    return c.has_value();
}

bool readFont(const QString& piece, std::optional<FontText>& field) {
    if (!field) {
        field = FontText{};
    }
    return fontFromText(piece, *field);
}

} // namespace

void ColInfo::assign(const ColInfo& source) {
    titel = source.titel;
    titAlign = source.titAlign;
    titFont = source.titFont;
    titColor = source.titColor;
    width = source.width;
    typ = source.typ;
    dez = source.dez;
    datAlign = source.datAlign;
    datFont = source.datFont;
    datColor = source.datColor;
}

QString colInfoToParamStr(const ColInfo* info) {
    if (!info) {
        return QString();
    }
    const QChar t = kRowTz;
    return info->titel + t + QString::number(info->titAlign) + t + fontToText(info->titFont) + t +
           QString::number(info->titColor) + t + QString::number(info->width) + t + QString(info->typ) + t +
           QString::number(info->dez) + t + QString::number(info->datAlign) + t + fontToText(info->datFont) + t +
           QString::number(info->datColor);
}

bool paramStrToColInfo(const QString& text, ColInfo& info) {
    const QStringList pieces = text.split(kRowTz);
    bool ok = true;
    for (qsizetype k = 0; k < pieces.size() && k < 10; ++k) {
        const QString& p = pieces.at(k);
        if (p.isEmpty()) {
            continue;
        }
        switch (k) {
        case 0: info.titel = p; break;
        case 1: ok = readInt(p, info.titAlign) && ok; break;
        case 2: ok = readFont(p, info.titFont) && ok; break;
        case 3: ok = readColor(p, info.titColor) && ok; break;
        case 4: ok = readInt(p, info.width) && ok; break;
        case 5: info.typ = p.at(0); break;
        case 6: ok = readInt(p, info.dez) && ok; break;
        case 7: ok = readInt(p, info.datAlign) && ok; break;
        case 8: ok = readFont(p, info.datFont) && ok; break;
        case 9: ok = readColor(p, info.datColor) && ok; break;
        default: break;
        }
    }
    return ok;
}

} // namespace chronik::grid
