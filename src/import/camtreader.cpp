/*
 * Reads the XML once as a stream and collects the transactions in a Statement. A stack of the open
 * element names tells where a text belongs, so that values are recognised by their path below the
 * entry or the detail. Start elements open entries and details and take the currency; end elements
 * pass the gathered text on to takeEntry or takeDetail. The end of an entry calls finishEntry,
 * which checks the raw texts and turns them into transactions. The first entry that cannot be read
 * ends the reading, and the transactions before it stay in the statement.
 */
#include "import/camtreader.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace chronik::import {

namespace {

// An amount text of ISO 20022 ("1234.5", at most five decimals) in cents; nullopt for anything else
// or for a fraction of a cent.
std::optional<qint64> centsOf(const QString& text) {
    // Fifteen digits times 100 still fit into qint64. A sign is not accepted here: the direction
    // comes from the entry's indicator.
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,15})(?:\\.([0-9]{1,5}))?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    // Padding to five digits gives the fraction a fixed shape: "1234.5" becomes "50000", whose
    // first two digits are the cents, so the result is 123450. "1.005" becomes "00500"; its last
    // three digits are not zero, so it is refused rather than rounded.
    QString fraction = m.captured(2).leftJustified(5, u'0');
    if (fraction.mid(2) != QStringLiteral("000")) {
        return std::nullopt;
    }
    return m.captured(1).toLongLong() * 100 + fraction.left(2).toLongLong();
}

// "2026-01-05" or "2026-01-05T10:30:00..." as a day; invalid when it is no day.
QDate dayOf(const QString& text) {
    // Cutting after ten characters drops the time and any zone offset, so the day stays as
    // written: "2026-01-05T23:30:00Z" is 5 January in every time zone.
    return QDate::fromString(text.trimmed().left(10), Qt::ISODate);
}

// What one transaction detail holds, by its path below TxDtls.
struct Detail {
    QString amount, currency;
    QString debtorName, creditorName, debtorIban, creditorIban, debtorBic, creditorBic;
    QStringList purpose;
    QString endToEnd, otherRef, additional;
};

// The raw texts of one entry, checked in finishEntry once the whole entry has been read. An empty
// text means that the element was missing or empty.
struct Entry {
    QString amount, currency, indicator, bookingDate, valueDate, additional, reference;
    QList<Detail> details;
};

// The path below an element with the party wrapper of version .08 ("Dbtr/Pty/Nm") left out.
QString normalized(const QStringList& stack, qsizetype from) {
    // from is the stack size at which the enclosing element was opened, so the path starts just
    // below it. Whole names are compared: "Agt" is removed while "DbtrAgt" stays.
    QStringList parts = stack.mid(from);
    parts.removeAll(QStringLiteral("Pty"));
    parts.removeAll(QStringLiteral("Agt"));
    return parts.join(u'/');
}

// Good for one read, since neither the stack nor the entry count is ever reset.
class Reader {
public:
    explicit Reader(const QByteArray& xml) : xml_(xml) {}

    Statement read() {
        Statement st;
        st.readBy = QStringLiteral("CAMT");
        bool camt = false;
        // The account values last seen outside an entry. They are copied into the transactions
        // when an entry ends, so they have to come before the entries in the file.
        QString ownIban, ownAccount;
        while (!xml_.atEnd()) {
            // Broken XML ends the loop as well, because atEnd is then true; hasError below tells
            // it from a proper end.
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const QString name = xml_.name().toString();
                stack_.append(name);
                if (name == QStringLiteral("BkToCstmrStmt") || name == QStringLiteral("BkToCstmrAcctRpt") ||
                    name == QStringLiteral("BkToCstmrDbtCdtNtfctn")) {
                    camt = true;
                }
                if (name == QStringLiteral("Ntry") && camt) {
                    entry_ = Entry();
                    // The name is already on the stack, so the depth includes the entry element
                    // itself. The end tag is recognised by the same size.
                    entryDepth_ = stack_.size();
                    inEntry_ = true;
                } else if (inEntry_ && name == QStringLiteral("TxDtls")) {
                    entry_.details.append(Detail());
                    detailDepth_ = stack_.size();
                    inDetail_ = true;
                } else if (name == QStringLiteral("Amt") && inEntry_) {
                    // The currency is an attribute and is read at the start tag, while the amount
                    // itself is known only at the end tag. The path check keeps other amounts,
                    // such as one below "AmtDtls/InstdAmt", from replacing the currency.
                    const QString ccy = xml_.attributes().value(QStringLiteral("Ccy")).toString();
                    const QString path = normalized(stack_, inDetail_ ? detailDepth_ : entryDepth_);
                    if (!inDetail_ && path == QStringLiteral("Amt")) {
                        entry_.currency = ccy;
                    } else if (inDetail_ && (path == QStringLiteral("Amt") ||
                                             path == QStringLiteral("AmtDtls/TxAmt/Amt"))) {
                        entry_.details.last().currency = ccy;
                    }
                }
                text_.clear();
            } else if (token == QXmlStreamReader::Characters) {
                // The text of one element can arrive in several pieces, so they are joined until
                // the end tag.
                text_ += xml_.text();
            } else if (token == QXmlStreamReader::EndElement) {
                const QString value = text_.trimmed();
                text_.clear();
                // The innermost open level gets the value. The end tags of the detail and of the
                // entry come through here too, with an empty path that matches nothing.
                if (inDetail_) {
                    takeDetail(normalized(stack_, detailDepth_), value);
                } else if (inEntry_) {
                    takeEntry(normalized(stack_, entryDepth_), value);
                } else if (camt) {
                    // Comparing just the last names makes the account match in each of the three
                    // message kinds, whatever stands above it.
                    const QString path = stack_.mid(stack_.size() - 3).join(u'/');
                    if (path == QStringLiteral("Acct/Id/IBAN")) {
                        ownIban = value;
                    } else if (stack_.size() >= 4 && stack_.mid(stack_.size() - 4).join(u'/') ==
                                                         QStringLiteral("Acct/Id/Othr/Id")) {
                        ownAccount = value;
                    }
                }
                // This must come before the name is taken off the stack, as the depths count the
                // element that is closing. After a detail has ended, inEntry_ stays set for the
                // rest of the entry.
                if (inDetail_ && stack_.size() == detailDepth_) {
                    inDetail_ = false;
                } else if (inEntry_ && stack_.size() == entryDepth_) {
                    inEntry_ = false;
                    if (!finishEntry(st, ownIban, ownAccount)) {
                        return st;
                    }
                }
                stack_.removeLast();
            }
        }
        // Asked first, because a file that is no XML should report the XML error and not that it
        // is no CAMT. Entries completed before the error are kept; one cut off in the middle is
        // lost, since its end tag was never seen.
        if (xml_.hasError()) {
            st.error =
                QStringLiteral("XML-Fehler in Zeile %1: %2").arg(xml_.lineNumber()).arg(xml_.errorString());
        } else if (!camt) {
            st.error = QStringLiteral("Die Datei ist kein CAMT-Kontoauszug.");
        }
        return st;
    }

private:
    void takeEntry(const QString& path, const QString& value) {
        // A bare "Amt" is the entry's own amount; amounts nested deeper have a longer path and are
        // passed over.
        if (path == QStringLiteral("Amt")) {
            entry_.amount = value;
        } else if (path == QStringLiteral("CdtDbtInd")) {
            entry_.indicator = value;
        } else if (path == QStringLiteral("BookgDt/Dt") || path == QStringLiteral("BookgDt/DtTm")) {
            entry_.bookingDate = value;
        } else if (path == QStringLiteral("ValDt/Dt") || path == QStringLiteral("ValDt/DtTm")) {
            entry_.valueDate = value;
        } else if (path == QStringLiteral("AddtlNtryInf")) {
            entry_.additional = value;
        } else if (path == QStringLiteral("AcctSvcrRef")) {
            entry_.reference = value;
        }
    }

    void takeDetail(const QString& path, const QString& value) {
        // The list cannot be empty here: inDetail_ is set right after a detail has been appended.
        Detail& d = entry_.details.last();
        // Either place may hold the amount. When both do, the later one in the file wins, as it
        // does for the currency at the start tag.
        if (path == QStringLiteral("Amt") || path == QStringLiteral("AmtDtls/TxAmt/Amt")) {
            d.amount = value;
        } else if (path == QStringLiteral("RltdPties/Dbtr/Nm")) {
            d.debtorName = value;
        } else if (path == QStringLiteral("RltdPties/Cdtr/Nm")) {
            d.creditorName = value;
        } else if (path == QStringLiteral("RltdPties/DbtrAcct/Id/IBAN")) {
            d.debtorIban = value;
        } else if (path == QStringLiteral("RltdPties/CdtrAcct/Id/IBAN")) {
            d.creditorIban = value;
        } else if (path == QStringLiteral("RltdAgts/DbtrAgt/FinInstnId/BIC") ||
                   path == QStringLiteral("RltdAgts/DbtrAgt/FinInstnId/BICFI")) {
            d.debtorBic = value;
        } else if (path == QStringLiteral("RltdAgts/CdtrAgt/FinInstnId/BIC") ||
                   path == QStringLiteral("RltdAgts/CdtrAgt/FinInstnId/BICFI")) {
            d.creditorBic = value;
        } else if (path == QStringLiteral("RmtInf/Ustrd")) {
            // Repeated elements give one purpose line each. Leaving out empty ones keeps the list
            // empty when there is no real text, so that the additional information can stand in
            // for it.
            if (!value.isEmpty()) {
                d.purpose.append(value);
            }
        } else if (path == QStringLiteral("Refs/EndToEndId")) {
            d.endToEnd = value;
        } else if (path == QStringLiteral("Refs/AcctSvcrRef") || path == QStringLiteral("Refs/TxId")) {
            // The first non-empty reference in the file wins, whichever of the two elements it
            // comes from.
            if (d.otherRef.isEmpty()) {
                d.otherRef = value;
            }
        } else if (path == QStringLiteral("AddtlTxInf")) {
            d.additional = value;
        }
    }

    // Adds the entry's transactions; false (with the error set) when the entry cannot be read.
    bool finishEntry(Statement& st, const QString& ownIban, const QString& ownAccount) {
        // Counts from 1 over the whole file, so that the messages can name the entry.
        const int number = ++entries_;
        const bool debit = entry_.indicator == QStringLiteral("DBIT");
        if (!debit && entry_.indicator != QStringLiteral("CRDT")) {
            st.error = QStringLiteral("Buchung %1: „%2“ ist weder Soll noch Haben.")
                           .arg(number)
                           .arg(entry_.indicator);
            return false;
        }
        const QDate booking = dayOf(entry_.bookingDate);
        const QDate value = dayOf(entry_.valueDate);
        for (const auto& [text, day] :
             {std::pair{entry_.bookingDate, booking}, std::pair{entry_.valueDate, value}}) {
            // A missing date is accepted as long as the other one is there, but a date that is
            // present and unreadable, such as "2026-02-30", fails the entry.
            if (!text.isEmpty() && !day.isValid()) {
                st.error = QStringLiteral("Buchung %1: „%2“ ist kein Tag.").arg(number).arg(text);
                return false;
            }
        }
        if (!booking.isValid() && !value.isValid()) {
            st.error = QStringLiteral("Buchung %1 hat kein Datum.").arg(number);
            return false;
        }
        if (entry_.details.isEmpty()) {
            // An entry without details still is one booking: the empty detail sends it through the
            // loop, where the entry's own values fill the gaps.
            entry_.details.append(Detail());
        }
        const bool single = entry_.details.size() == 1;
        // Collected apart from the statement, so that an entry failing at its third detail does
        // not leave the first two behind.
        QList<Transaction> out;
        for (const Detail& d : entry_.details) {
            // The entry's amount is the total, so it may stand in for a missing one only when
            // there is a single detail. With two details on an entry of 100.00 it would book
            // 200.00; the empty text fails as no amount instead.
            const QString amountText = (d.amount.isEmpty() && single) ? entry_.amount : d.amount;
            const std::optional<qint64> cents = centsOf(amountText);
            if (!cents) {
                st.error = QStringLiteral("Buchung %1: „%2“ ist kein Betrag.").arg(number).arg(amountText);
                return false;
            }
            Transaction t;
            t.bookingDate = booking;
            t.valueDate = value;
            // The amounts carry no sign, so "12.30" on a DBIT entry becomes -1230. The entry's
            // direction holds for its details as well.
            t.cents = debit ? -*cents : *cents;
            t.currency = d.currency.isEmpty() ? entry_.currency : d.currency;
            // The other party: whom a debit paid, who paid a credit.
            t.name = debit ? d.creditorName : d.debtorName;
            t.iban = debit ? d.creditorIban : d.debtorIban;
            t.bic = debit ? d.creditorBic : d.debtorBic;
            t.purpose = d.purpose;
            if (t.purpose.isEmpty() && !d.additional.isEmpty()) {
                t.purpose.append(d.additional);
            }
            t.bookingText = entry_.additional;
            // NOTPROVIDED is the standard's filler for a missing reference and counts as none. The
            // detail's other reference comes next, then the entry's.
            t.reference = d.endToEnd == QStringLiteral("NOTPROVIDED") ? QString() : d.endToEnd;
            if (t.reference.isEmpty()) {
                t.reference = d.otherRef.isEmpty() ? entry_.reference : d.otherRef;
            }
            t.ownIban = ownIban;
            t.ownAccount = ownAccount;
            out.append(t);
        }
        st.transactions.append(out);
        return true;
    }

    QXmlStreamReader xml_;
    QStringList stack_;
    QString text_;
    Entry entry_;
    bool inEntry_ = false, inDetail_ = false;
    // Stack sizes at the opening of the current entry and detail, meaningful only while the
    // matching flag is set.
    qsizetype entryDepth_ = 0, detailDepth_ = 0;
    int entries_ = 0;
};

} // namespace

Statement readCamt(const QByteArray& xml) {
    return Reader(xml).read();
}

Statement readCamtFile(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        Statement st;
        st.readBy = QStringLiteral("CAMT");
        st.error = f.errorString();
        return st;
    }
    return readCamt(f.readAll());
}

} // namespace chronik::import
