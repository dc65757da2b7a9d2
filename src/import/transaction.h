#pragma once
// One transaction of a bank statement as the importers read it, before it becomes an event.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace chronik::import {

struct Transaction {
    QDate bookingDate; // invalid when the file gives none
    QDate valueDate;
    qint64 cents = 0; // signed: below zero a debit
    QString currency; // ISO 4217 code as the file gives it, empty when it gives none
    QString name;     // the other party
    QString iban;     // the other party's IBAN
    QString bic;
    QStringList purpose; // the purpose lines
    QString bookingText;
    QString reference;
    QString ownIban; // the statement's own account
    QString ownAccount;

    // The booking date, else the value date.
    QDate date() const { return bookingDate.isValid() ? bookingDate : valueDate; }
};

// What an importer read from one file. error empty: the whole file was read. Otherwise the reason;
// transactions then holds what was read before the fault ("partly read"). aborted: the reading
// broke off (the reading process crashed or ran out of time); error is then the whole message.
struct Statement {
    QList<Transaction> transactions;
    QString error;
    QString readBy; // the format (or profile) that read the file
    bool aborted = false;
    bool ok() const { return error.isEmpty(); }
};

} // namespace chronik::import
