#pragma once
// Number and money texts in the user's locale, and the Format pieces the lists and prints use.
#include <QLocale>
#include <QString>
#include <optional>

namespace chronik::text {

// The locale to use for a system locale: the system's, or de_DE when it is C or POSIX.
QLocale localeOrGerman(const QLocale& system);

// Money in the locale's format with two decimals: grouping, currency symbol and sign as the locale
// places them, a plain blank (U+0020) wherever the locale puts a no-break space.
QString formatMoney(double value, const QLocale& locale);
// "%12.2m": formatMoney padded on the left to width.
QString formatMoneyWidth(double value, const QLocale& locale, int width = 12);
// "%12.2n": the grouped number with two decimals, padded on the left to width.
QString formatGrouped(double value, const QLocale& locale, int width = 12);

// Reads money texts as formatMoney writes them for one locale, as its exact inverse: the currency
// symbol, the minus sign or parentheses, and the group and decimal separators where the locale puts
// them. Built once per locale; read() is cheap enough for every cell of a sort.
class MoneyReader {
public:
    explicit MoneyReader(const QLocale& locale);
    // The value of a text in the locale's money format (blanks around it ignored, a no-break space
    // taken as a blank); nothing for any other text.
    std::optional<double> read(QStringView text) const;

private:
    std::optional<double> readNumber(QStringView number) const;

    struct Affixes {
        QString prefix;
        QString suffix;
    };
    Affixes positive_;
    Affixes negative_;
    QChar decimal_;
    QChar group_;
    bool valid_ = false;
};

// Zahl_Umwandeln: removes every blank character.
QString zahlUmwandeln(const QString& text);
// The locale's decimal conversion; grouping in its place is accepted. No value when the text is no
// number (an empty text is no number either: callers that treat it as 0 say so themselves).
std::optional<double> localeToDouble(const QString& text, const QLocale& locale);

// "%ns": pads to |width| (on the left for a positive width, on the right for a negative one) and never
// cuts.
QString padText(const QString& text, int width);
// "%nd".
QString padInt(qint64 value, int width);
// "%.nd": at least digits digits, zeros in front.
QString zeroPadInt(qint64 value, int digits);
// The first n characters.
QString cutText(const QString& text, int n);

} // namespace chronik::text
