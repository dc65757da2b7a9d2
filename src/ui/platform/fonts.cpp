/*
 * Maps Windows font names to Linux fonts through Qt's substitution table, and builds the sorted
 * list of installed families for a settings list. The two parts are independent of each other.
 */
#include "ui/platform/fonts.h"

#include "core/text/cp1252.h"

#include <QCollator>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <algorithm>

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
        // Qt turns to the substitute when the font asked for is missing, so callers can go on
        // using the Windows name.
        QFont::insertSubstitution(asked, used); // keeps one entry per pair
    }
}

QStringList settingsFontNames(int maxLength) {
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        // A limit of 0 or less lets every family through, the Windows-1252 test included. With a
        // limit of 10, "DejaVu Sans" (11 characters) is left out.
        const bool fits = maxLength <= 0 || (family.size() <= maxLength &&
                                             std::all_of(family.begin(), family.end(),
                                                         [](QChar c) { return text::cp1252Holds(c); }));
        if (fits) {
            names.append(family);
        }
    }
    names.removeDuplicates();
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        // Names that differ only in case compare equal in the collator; the plain comparison then
        // puts "ARIAL" before "Arial", which keeps the order definite.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

} // namespace chronik::ui
