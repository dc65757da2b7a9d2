// Texts that Windows-1252 cannot hold are refused at "Speichern" in the capture dialog and the
// record editor: a message naming the characters, the focus in the field, nothing written.
#include "ereignis/events/eventcapturedialog.h"
#include "ereignis/events/eventform.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "events_fixture.h"
#include "support/keyboard.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/limitededit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace chronik;
using namespace chronik::eventstest;

namespace {

using test::typeText;

enum class Window { Capture, Editor };
enum class Field { Rubrik, Ereignis, Wo, Beschreibung };

// One row of the table: which window and field get the text, how it gets there, and the exact
// message expected.
struct RefusalCase {
    const char* name;
    Window window;
    Field field;
    const char* text; // UTF-8
    bool typed;       // typed key by key, else put in by the program (a pasted or a pick-list text)
    bool enlarged;    // the description enlarged at "Speichern"
    const char* message;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// EventsFixture already brings the gtest base class, so only WithParamInterface is added.
// TestWithParam would bring in a second one.
class UnstorableText : public EventsFixture, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // Maps the table's field to the form's widget. A new Field value needs a case here, otherwise
    // the test goes on with a null widget.
    QWidget* widget(ereignis::EventForm& f, Field field) {
        switch (field) {
        case Field::Rubrik:
            return f.rubrik;
        case Field::Ereignis:
            return f.ereignis;
        case Field::Wo:
            return f.wo;
        case Field::Beschreibung:
            return f.beschreibung;
        }
        return nullptr;
    }
};

TEST_P(UnstorableText, IsRefusedWithTheFocusInTheFieldAndNothingWritten) {
    const RefusalCase c = GetParam();
    addEvent(QStringLiteral("Alt"), QStringLiteral("01.05.2024"));
    // The book's bytes after the one valid record are the reference. A refused save has to leave
    // them identical, not merely keep the record count.
    const QByteArray before = data.read(QStringLiteral("Haus.was"));
    // Both owners are declared outside the branches so that the chosen window outlives its branch.
    // The other pointer stays null and must not be used.
    std::unique_ptr<ereignis::EventCaptureDialog> capture;
    std::unique_ptr<ereignis::EventWindows> windows;
    QWidget* window = nullptr;
    ereignis::EventForm* form = nullptr;
    if (c.window == Window::Capture) {
        capture = std::make_unique<ereignis::EventCaptureDialog>(*host, pickLists);
        capture->openFor();
        form = &capture->form();
        window = capture.get();
        form->ereignis->setText(QStringLiteral("Neu"));
    } else {
        windows = std::make_unique<ereignis::EventWindows>(*host);
        windows->editor().openAt(1, 1);
        form = &windows->editor().form();
        window = &windows->editor();
    }
    // Keyboard focus needs an active window. Without this wait, the typing and the focus check
    // below could fail for reasons unrelated to the refusal.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* field = widget(*form, c.field);
    const QString text = QString::fromUtf8(c.text);
    if (c.typed) {
        // A line edit may already hold text, such as the existing record's in the editor, and the
        // final check compares its whole text. The description is not cleared, because it is only
        // checked for containing the typed text.
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->clear();
        }
        field->setFocus(Qt::MouseFocusReason);
        typeText(field, text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        memo->setPlainText(text);
    } else {
        static_cast<QLineEdit*>(field)->setText(text);
    }
    // Set after the text is in place, so that the state at the click is the one the table asks
    // for.
    form->setEnlarged(c.enlarged);
    QPushButton* save = c.window == Window::Capture ? capture->saveButton() : windows->editor().saveButton();
    QTest::mouseClick(save, Qt::LeftButton);

    // Comparing the whole list also proves that just one message appeared.
    EXPECT_EQ(messageTexts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(platform.messages().at(0).type, ui::MessageType::Warning);
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")), before);
    EXPECT_TRUE(window->isVisible()) << "the window stays open with every edit";
    EXPECT_EQ(focused(), field);
    // The description stays enlarged only if it is itself the refused field. When "Wo" is refused
    // while the description is enlarged, the form has to return to normal size so that the focus
    // can go to "Wo".
    EXPECT_EQ(form->enlarged(), c.enlarged && c.field == Field::Beschreibung);
    EXPECT_NE(window->windowTitle(), QStringLiteral("Datensatz erfolgreich gespeichert"));
    EXPECT_NE(window->windowTitle(), QStringLiteral("Datensatz erfolgreich geändert"));
    // The field keeps what was typed, so that the user can mend it.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        EXPECT_TRUE(memo->toPlainText().contains(QString::fromUtf8(c.text)));
    } else {
        EXPECT_EQ(static_cast<QLineEdit*>(field)->text(), QString::fromUtf8(c.text));
    }
}

// The messages list only the characters outside Windows-1252, separated by a space. In "Łódź" the
// ó is storable, so "Ł ź" remains and the wording is plural. In "Café ☕" only ☕ is left, which
// gives the singular "Das Zeichen".
INSTANTIATE_TEST_SUITE_P(
    Table, UnstorableText,
    ::testing::Values(
        RefusalCase{
            "CaptureWoTyped", Window::Capture, Field::Wo, "Łódź", true, false,
            "Die Zeichen „Ł ź“ im Feld „Wo fand das Ereignis statt?“ können nicht gespeichert werden."},
        RefusalCase{"CaptureRubrikSet", Window::Capture, Field::Rubrik, "Café ☕", false, false,
                    "Das Zeichen „☕“ im Feld „Rubrik“ kann nicht gespeichert werden."},
        RefusalCase{
            "CaptureDescriptionEnlarged", Window::Capture, Field::Beschreibung, "Grüße aus Kraśnik ☕", true,
            true,
            "Die Zeichen „ś ☕“ im Feld „Beschreibung bis 5000 Zeichen“ können nicht gespeichert werden."},
        RefusalCase{"EditorEreignisTyped", Window::Editor, Field::Ereignis, "Łaźnia", true, false,
                    "Die Zeichen „Ł ź“ im Feld „Ereignis“ können nicht gespeichert werden."},
        RefusalCase{"EditorWoWhileEnlarged", Window::Editor, Field::Wo, "Gdańsk", false, true,
                    "Das Zeichen „ń“ im Feld „Wo fand das Ereignis statt?“ kann nicht gespeichert werden."}));

// The first refused field in the form's order is named; the check comes before every other one.
TEST_F(EventsFixture, RefusalNamesTheFirstFieldAndComesBeforeTheRequiredFields) {
    ereignis::EventCaptureDialog capture(*host, pickLists);
    capture.openFor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&capture));
    ereignis::EventForm& f = capture.form();
    // "Wo" is filled before "Rubrik", so naming "Rubrik" shows that the form's order counts and
    // not the order of the edits. "Ereignis" stays empty, so a required field is missing as well.
    f.wo->setText(QStringLiteral("Łeba"));
    // Œ belongs to Windows-1252 and ő does not, so the message names ő alone.
    f.rubrik->setText(QStringLiteral("Œuvre ő"));
    capture.save();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Das Zeichen „ő“ im Feld „Rubrik“ kann nicht gespeichert werden.")});
    EXPECT_EQ(focused(), f.rubrik);
    EXPECT_EQ(capture.windowTitle(), QStringLiteral("Daten eingeben"));
    // No record was added beforehand, so the book's file must still read as empty after the
    // refusal.
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")), QByteArray());
    // Mended, the record is saved with every character of the code page kept.
    f.rubrik->setText(QStringLiteral("Œuvre"));
    f.wo->setText(QStringLiteral("Leba"));
    f.ereignis->setText(QStringLiteral("Fahrt €"));
    capture.save();
    // A fatal check, because the next lines index the first record.
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records().at(0).Rubrik, QStringLiteral("Œuvre"));
    EXPECT_EQ(records().at(0).Ereignis, QStringLiteral("Fahrt €"));
    EXPECT_EQ(capture.windowTitle(), QStringLiteral("Datensatz erfolgreich gespeichert"));
}

} // namespace
