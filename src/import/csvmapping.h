#pragma once
// "Spalten selbst zuordnen": a bank CSV file read through a mapping the user gives (separator, code
// page, header lines, date format, decimal mark, and which column holds what; columns count from 1,
// 0 is none).
#include "import/transaction.h"

#include <QByteArray>
#include <QString>

namespace chronik::import {

struct CsvMapping {
    QString name;
    QChar separator = u';';
    bool windows1252 = false;                          // else UTF-8
    int skipLines = 1;                                 // header lines before the first transaction
    QString dateFormat = QStringLiteral("dd.MM.yyyy"); // QDate::fromString's format
    bool decimalComma = true;
    int dateColumn = 1;
    int amountColumn = 2; // 0: debit and credit columns instead
    int debitColumn = 0;
    int creditColumn = 0;
    int nameColumn = 3;
    int purposeColumn = 4;

    // As one line for the settings file, and back (nullopt when it is no mapping).
    QString toText() const;
    static std::optional<CsvMapping> fromText(const QString& name, const QString& text);
};

Statement readMappedCsv(const QByteArray& bytes, const CsvMapping& mapping);
Statement readMappedCsvFile(const QString& file, const CsvMapping& mapping);

// An amount text with the given decimal mark ("-1.234,56", "1234.56", "+5"; grouping by the other
// mark, a trailing minus or a currency sign allowed) in cents; nullopt when it is no amount.
std::optional<qint64> centsOfAmountText(const QString& text, bool decimalComma);

} // namespace chronik::import
