#include "ui/platform/fonts.h"

#include <QFont>

namespace chronik::ui {

QList<QPair<QString, QString>> fontSubstitutionTable() {
    return {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("Book Antiqua"), QStringLiteral("DejaVu Serif")},
    };
}

void installFontSubstitutions() {
    for (const auto& [asked, used] : fontSubstitutionTable()) {
        QFont::insertSubstitution(asked, used); // keeps one entry per pair
    }
}

} // namespace chronik::ui
