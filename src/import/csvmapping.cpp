/*
 * Turns the bytes of a bank's CSV file into transactions with a mapping set by the user. The bytes
 * are decoded, split into rows and read row by row; the first row without a readable date or
 * amount ends the reading with an error, and the transactions before it are kept. Amounts go
 * through centsOfAmountText, which works in whole cents without floating point. A mapping can also
 * be written as one line of eleven parts, and toText and fromText must agree on their number and
 * order.
 */
#include "import/csvmapping.h"

#include "core/text/cp1252.h"
#include "core/text/csv.h"

#include <QFile>
#include <QRegularExpression>

namespace chronik::import {

// With a decimal comma "-1.234,56 €" loses the currency and the sign, takes the shape "1G234D56",
// matches the grouped pattern and ends as 1234 * 100 + 56 = 123456, returned as -123456.
std::optional<qint64> centsOfAmountText(const QString& text, bool decimalComma) {
    QString t = text.trimmed();
    for (const QString& sign : {QStringLiteral("EUR"), QStringLiteral("€")}) {
        if (t.endsWith(sign)) {
            t.chop(sign.size());
        }
    }
    t = t.trimmed();
    bool negative = false;
    // One sign is taken off, at the front or at the end. With both, as in "5-" left over from
    // "-5-", the patterns below refuse the text.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.mid(1);
    } else if (t.endsWith(u'-')) {
        negative = true;
        t.chop(1);
    }
    const QChar decimal = decimalComma ? u',' : u'.';
    const QChar grouping = decimalComma ? u'.' : u',';
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(?:G[0-9]{3})*(?:D[0-9]{1,2})?$"));
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,15}(?:D[0-9]{1,2})?$"));
    QString shape = t;
    // Naming the marks by their role lets one pair of patterns serve both notations.
    shape.replace(decimal, u'D').replace(grouping, u'G');
    // Groups must have three digits, so with a decimal comma "1.23" is refused instead of being
    // read as 123, while "1.234" is 1234.
    if (!plain.match(shape).hasMatch() && !grouped.match(shape).hasMatch()) {
        return std::nullopt;
    }
    shape.remove(u'G');
    const qsizetype d = shape.indexOf(u'D');
    const QString whole = d < 0 ? shape : shape.left(d);
    // A single decimal digit means tens of cents: "5,5" gives "50" and so 550.
    const QString fraction = d < 0 ? QString() : shape.mid(d + 1).leftJustified(2, u'0');
    const qint64 cents = whole.toLongLong() * 100 + fraction.toLongLong();
    return negative ? -cents : cents;
}

// The name is not part of the line; fromText gets it separately.
QString CsvMapping::toText() const {
    return QStringList{QString(separator),
                       windows1252 ? QStringLiteral("1252") : QStringLiteral("utf8"),
                       QString::number(skipLines),
                       dateFormat,
                       decimalComma ? QStringLiteral(",") : QStringLiteral("."),
                       QString::number(dateColumn),
                       QString::number(amountColumn),
                       QString::number(debitColumn),
                       QString::number(creditColumn),
                       QString::number(nameColumn),
                       QString::number(purposeColumn)}
        .join(u'|');
}

std::optional<CsvMapping> CsvMapping::fromText(const QString& name, const QString& text) {
    const QStringList p = text.split(u'|');
    if (p.size() != 11 || p[0].size() != 1) {
        return std::nullopt;
    }
    CsvMapping m;
    m.name = name;
    m.separator = p[0][0];
    m.windows1252 = p[1] == QStringLiteral("1252");
    m.dateFormat = p[3];
    m.decimalComma = p[4] == QStringLiteral(",");
    int* numbers[] = {&m.skipLines,    &m.dateColumn, &m.amountColumn, &m.debitColumn,
                      &m.creditColumn, &m.nameColumn, &m.purposeColumn};
    // The places of the numbers in the line, in the same order as the pointers above. Places 0, 1,
    // 3 and 4 hold the parts read before.
    const int at[] = {2, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        *numbers[i] = p[at[i]].toInt(&ok);
        // Zero passes, since it means "no such column" or no header lines.
        if (!ok || *numbers[i] < 0) {
            return std::nullopt;
        }
    }
    return m;
}

Statement readMappedCsv(const QByteArray& bytes, const CsvMapping& mapping) {
    Statement st;
    st.readBy = mapping.name;
    QString text = mapping.windows1252 ? text::fromCp1252(bytes) : QString::fromUtf8(bytes);
    // A byte order mark would otherwise stick to the first field and, without header lines, spoil
    // its date or amount.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    const text::CsvReadResult csv = text::readCsv(text, mapping.separator);
    // Columns count from 1. Column 0 and columns beyond the end of a short row give an empty text
    // instead of an access outside the row.
    auto field = [](const QStringList& row, int column) {
        return column >= 1 && column <= row.size() ? row[column - 1].trimmed() : QString();
    };
    for (qsizetype i = mapping.skipLines; i < csv.rows.size(); ++i) {
        const QStringList& row = csv.rows[i];
        const int line = int(i) + 1;
        if (row.size() == 1 && row[0].trimmed().isEmpty()) {
            continue; // an empty line
        }
        Transaction t;
        const QString dateText = field(row, mapping.dateColumn);
        t.bookingDate = QDate::fromString(dateText, mapping.dateFormat);
        if (!t.bookingDate.isValid()) {
            st.error = QStringLiteral("Zeile %1: „%2“ ist kein Tag im Format „%3“.")
                           .arg(line)
                           .arg(dateText, mapping.dateFormat);
            return st;
        }
        std::optional<qint64> cents;
        // An amount column takes precedence; the debit and credit columns are looked at only
        // without one.
        if (mapping.amountColumn > 0) {
            cents = centsOfAmountText(field(row, mapping.amountColumn), mapping.decimalComma);
        } else {
            const QString debit = field(row, mapping.debitColumn);
            const QString credit = field(row, mapping.creditColumn);
            const std::optional<qint64> d =
                debit.isEmpty() ? std::optional<qint64>(0) : centsOfAmountText(debit, mapping.decimalComma);
            const std::optional<qint64> c =
                credit.isEmpty() ? std::optional<qint64>(0) : centsOfAmountText(credit, mapping.decimalComma);
            // One empty column counts as 0, but two empty ones leave the row without an amount,
            // which is an error and not a booking of 0.
            if (d && c && !(debit.isEmpty() && credit.isEmpty())) {
                // The debit's own sign does not matter: "12,50" and "-12,50" both give -1250.
                cents = *c - std::llabs(*d);
            }
        }
        if (!cents) {
            st.error = QStringLiteral("Zeile %1 hat keinen gültigen Betrag.").arg(line);
            return st;
        }
        t.cents = *cents;
        t.name = field(row, mapping.nameColumn);
        const QString purpose = field(row, mapping.purposeColumn);
        // A field with line breaks gives several purpose lines, without the blank ones.
        for (const QString& l : purpose.split(u'\n')) {
            if (!l.trimmed().isEmpty()) {
                t.purpose.append(l.trimmed());
            }
        }
        st.transactions.append(t);
    }
    // Reported last, so that the rows delivered along with the error are already in the statement.
    if (!csv.ok()) {
        st.error = QStringLiteral("Zeile %1: %2").arg(csv.errorLine).arg(csv.error);
    }
    return st;
}

Statement readMappedCsvFile(const QString& file, const CsvMapping& mapping) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        Statement st;
        st.readBy = mapping.name;
        st.error = f.errorString();
        return st;
    }
    return readMappedCsv(f.readAll(), mapping);
}

} // namespace chronik::import
