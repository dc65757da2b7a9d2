/*
 * Edits a date through a digit mask, with one button that opens a popup calendar and one that
 * empties the field. The flag typed_ separates the user's keystrokes from texts set by the
 * program: typed text is interpreted as a date when read and rewritten in full form when the focus
 * leaves, while a set text is returned unchanged. The setters therefore clear the flag before they
 * touch the inner edit, whose change signal reads the text back at once.
 */
#include "ui/widgets/dateedit.h"

#include "core/text/datetext.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace chronik::ui {

MaskedLineEdit::MaskedLineEdit(const QString& mask, QWidget* parent) : QLineEdit(parent) {
    setInputMask(mask);
    setMaskedText(QString());
}

bool MaskedLineEdit::isBlank() const {
    // The masks take only digits; the separators are not typed.
    const QString shown = displayText();
    // The blank mask still holds its two dots, so testing the string for emptiness would not do.
    return std::none_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isDigit(); });
}

void MaskedLineEdit::setMaskedText(const QString& text) {
    setText(text);
    if (isBlank()) {
        setCursorPosition(0);
    }
}

void MaskedLineEdit::focusInEvent(QFocusEvent* event) {
    // The base class may place the caret itself, so the correction has to follow it.
    QLineEdit::focusInEvent(event);
    if (isBlank()) {
        deselect();
        setCursorPosition(0);
    }
}

void MaskedLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (isBlank()) {
        setCursorPosition(0);
    }
}

DateEdit::DateEdit(QWidget* parent) : QWidget(parent) {
    // A 9 accepts a digit but does not demand one, and the part after the semicolon makes a space
    // the filler of empty positions.
    edit_ = new MaskedLineEdit(QStringLiteral("99.99.9999; "), this);
    calendarButton_ = new QToolButton(this);
    calendarButton_->setText(QStringLiteral("▾"));
    calendarButton_->setToolTip(QStringLiteral("Kalender"));
    // With NoFocus a click on the button leaves the focus in the edit and so triggers no normalise
    // by itself.
    calendarButton_->setFocusPolicy(Qt::NoFocus);
    clearButton_ = new QToolButton(this);
    clearButton_->setText(QStringLiteral("×"));
    clearButton_->setToolTip(QStringLiteral("Datum löschen"));
    clearButton_->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_, 1);
    layout->addWidget(calendarButton_);
    layout->addWidget(clearButton_);

    setFocusProxy(edit_);
    setFocusPolicy(edit_->focusPolicy());

    connect(edit_, &QLineEdit::textChanged, this, [this] { emit textChanged(text()); });
    // textEdited comes from user edits and not from setText, so program changes leave typed_
    // alone.
    connect(edit_, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    edit_->installEventFilter(this);
    connect(calendarButton_, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(clearButton_, &QToolButton::clicked, this, &DateEdit::clear);
}

QString DateEdit::text() const {
    if (typed_) {
        if (const std::optional<QDate> d = typedDate()) {
            return chronik::text::formatDate(*d);
        }
    }
    return edit_->displayText();
}

std::optional<QDate> DateEdit::typedDate() const {
    if (!typed_) {
        return std::nullopt;
    }
    // Without a clock a missing year reads as no year (0 is no year of QDate).
    const int year = today_ ? today_().year() : 0;
    return chronik::text::readTypedDate(edit_->displayText(), year);
}

// Rewriting through setText leaves typed_ set; a text that reads as no date stays as typed.
void DateEdit::normalise() {
    if (const std::optional<QDate> d = typedDate()) {
        edit_->setText(chronik::text::formatDate(*d));
    }
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
        normalise();
    }
    // The event is passed on, so the edit still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

void DateEdit::setText(const QString& text) {
    typed_ = false;
    if (text.trimmed().isEmpty() || text == chronik::text::kBlankDate) {
        edit_->setMaskedText(QString());
        return;
    }
    edit_->setMaskedText(text);
}

void DateEdit::clear() {
    typed_ = false;
    edit_->setMaskedText(QString());
}

std::optional<QDate> DateEdit::date() const {
    return chronik::text::readDate(text());
}

void DateEdit::setDate(const QDate& date) {
    typed_ = false;
    edit_->setText(chronik::text::formatDate(date));
}

bool DateEdit::isBlank() const {
    return text() == chronik::text::kBlankDate;
}

void DateEdit::stepDays(int days, const QDate& today) {
    const std::optional<QDate> current = date();
    setDate((current ? *current : today).addDays(days));
}

void DateEdit::setClearButtonVisible(bool visible) {
    clearButton_->setVisible(visible);
}

void DateEdit::showCalendar() {
    // The popup is built on the first opening and reused, so a title has to be set before then to
    // appear.
    if (!popup_) {
        popup_ = new QWidget(this, Qt::Popup);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(1, 1, 1, 1);
        if (!calendarTitle_.isEmpty()) {
            calendarTitleLabel_ = new QLabel(calendarTitle_, popup_);
            calendarTitleLabel_->setAlignment(Qt::AlignCenter);
            layout->addWidget(calendarTitleLabel_);
        }
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setGridVisible(true);
        calendar_->setFirstDayOfWeek(Qt::Monday);
        layout->addWidget(calendar_);
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            setDate(d);
            popup_->hide();
            edit_->setFocus(Qt::PopupFocusReason);
        });
        // activated also answers the Enter key, so choosing by keyboard ends like a click: day
        // set, focus back in the edit.
        connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& d) {
            setDate(d);
            popup_->hide();
            edit_->setFocus(Qt::PopupFocusReason);
        });
    }
    const std::optional<QDate> current = date();
    // The preset falls back from the edit's date to today and, without a clock, to a constant day.
    const QDate preset = current ? *current : (today_ ? today_() : QDate(2000, 1, 1));
    calendar_->setLocale(locale());
    calendar_->setSelectedDate(preset);
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

} // namespace chronik::ui
