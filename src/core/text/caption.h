#pragma once
// Captions are kept as stored: "&" before a character marks its keyboard accelerator, "&&" stands
// for one "&". Buttons, menus, group boxes and tabs read that form themselves; a plain label or a
// title shows its text as it is, so it gets the shown form.
#include <QString>

namespace chronik::text {

// The text a stored caption shows: "&&" gives "&", "&x" gives "x" ("Umrandung && Flächen" shows
// "Umrandung & Flächen", "&Datei" shows "Datei"); a lone "&" at the end stays.
QString shownCaption(const QString& stored);

} // namespace chronik::text
