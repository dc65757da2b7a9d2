#pragma once
// The check at "Speichern" that every text field can be written in Windows-1252: a field holding
// characters the code page cannot hold is refused with a message naming them, and gets the focus.
#include <QList>
#include <QString>

class QWidget;

namespace chronik::ui {

class Platform;

// A field as the check sees it: its label as shown and the edit (a line edit, a plain-text edit, a
// spin box or an editable combo box).
struct LabelledField {
    QString label;
    QWidget* field;
};

// The text a field holds, whatever kind of edit it is.
QString fieldText(const QWidget* field);

// Gives the focus to field, first bringing forward the tab or stack page that holds it.
void focusField(QWidget* field);

// Checks the fields in order; at the first one with characters outside Windows-1252 shows the refusal
// (warning, OK) over parent, moves the focus into that field and returns false. True when every field
// can be saved.
bool checkStorable(Platform& platform, const QList<LabelledField>& fields, QWidget* parent);

} // namespace chronik::ui
