/*
 * Runs AqBanking's importers and turns their results into Qt types. Each of the two public
 * functions builds a Session, which installs a silent GUI, starts the library on the given folder
 * and undoes both at its end. Errors the library logs meanwhile gather in the GuiLog attached to
 * that GUI, and importFile makes the error text from them. The GUI is set for the whole process,
 * so two sessions must not overlap.
 */
#include "aqbankingsession.h"

#include <QDir>
#include <QRegularExpression>
#include <aqbanking/banking.h>
#include <aqbanking/banking_imex.h>
#include <aqbanking/types/imexporter_context.h>
#include <aqbanking/types/transaction.h>
#include <gwenhywfar/gui.h>
#include <gwenhywfar/gui_be.h>
#include <gwenhywfar/inherit.h>
#include <gwenhywfar/logger.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chronik::import::aqbanking {

namespace {

// The messages the library gave during one read.
struct GuiLog {
    QStringList messages;
};

} // namespace
} // namespace chronik::import::aqbanking

using chronik::import::aqbanking::GuiLog;
// The macro builds identifiers out of the type's name and therefore needs the bare GuiLog, which
// the using-declaration above provides at global scope.
GWEN_INHERIT(GWEN_GUI, GuiLog)

namespace chronik::import::aqbanking {

namespace {

void GWENHYWFAR_CB freeLog(void*, void* data) {
    // Called by the library when the GUI goes; the counterpart of the new in Session's
    // constructor.
    delete static_cast<GuiLog*>(data);
}

void keep(GWEN_GUI* gui, const char* text) {
    if (GuiLog* log = GWEN_INHERIT_GETDATA(GWEN_GUI, GuiLog, gui); log && text && *text) {
        log->messages.append(QString::fromUtf8(text).trimmed());
    }
}

int GWENHYWFAR_CB logHook(GWEN_GUI* gui, const char*, GWEN_LOGGER_LEVEL priority, const char* s) {
    // Lower levels are the more severe ones, so this keeps errors and everything worse. Warnings
    // and remarks reach standard error only.
    if (priority <= GWEN_LoggerLevel_Error) {
        keep(gui, s);
    }
    if (s) {
        std::fputs(s, stderr);
        std::fputc('\n', stderr);
    }
    return 1; // handled: the library prints nothing of its own for it
}

int GWENHYWFAR_CB progressLog(GWEN_GUI* gui, uint32_t, GWEN_LOGGER_LEVEL level, const char* text) {
    // The same error can arrive here and through logHook; reasonOf drops the repetition.
    if (level <= GWEN_LoggerLevel_Error) {
        keep(gui, text);
    }
    return 0;
}

// A message box or input box would wait for a user who is not there: answered "no" at once.
int GWENHYWFAR_CB noMessageBox(GWEN_GUI*, uint32_t, const char*, const char*, const char*, const char*,
                               const char*, uint32_t) {
    return GWEN_ERROR_USER_ABORTED;
}

int GWENHYWFAR_CB noInputBox(GWEN_GUI*, uint32_t, const char*, const char*, char*, int, int, uint32_t) {
    return GWEN_ERROR_USER_ABORTED;
}

QString utf8(const char* s) {
    // The library's getters give null for a field the file lacks; from here on that is an empty
    // string.
    return s ? QString::fromUtf8(s).trimmed() : QString();
}

QDate dateOf(const GWEN_DATE* d) {
    if (!d) {
        return QDate();
    }
    // Numbers that form no real day give an invalid QDate, as null does, and Transaction::date()
    // then falls back from the booking date to the value date.
    return QDate(GWEN_Date_GetYear(d), GWEN_Date_GetMonth(d), GWEN_Date_GetDay(d));
}

// The library's message without its source location prefix ("file.c:123: ").
QString reasonOf(const QStringList& messages) {
    QStringList out;
    static const QRegularExpression location(QStringLiteral("^\\S+\\.c:\\s*\\d+:\\s*"));
    for (QString m : messages) {
        // "csv.c:  412: Bad date" becomes "Bad date". Comparing after the removal lets the same
        // text from two source places appear once.
        m.remove(location);
        if (!m.isEmpty() && !out.contains(m)) {
            out.append(m);
        }
    }
    return out.join(QStringLiteral("; "));
}

// One AqBanking with its configuration folder and the silent GUI, for the duration of a call.
class Session {
public:
    explicit Session(const QString& folder) {
        // The log and the hooks are in place before the GUI is set, and the GUI before AqBanking
        // is created, so that even messages from its start go to the hooks and no question reaches
        // a user.
        gui_ = GWEN_Gui_new();
        GWEN_INHERIT_SETDATA(GWEN_GUI, GuiLog, gui_, new GuiLog, freeLog);
        GWEN_Gui_SetLogHookFn(gui_, logHook);
        GWEN_Gui_SetProgressLogFn(gui_, progressLog);
        GWEN_Gui_SetMessageBoxFn(gui_, noMessageBox);
        GWEN_Gui_SetInputBoxFn(gui_, noInputBox);
        GWEN_Gui_SetFlags(gui_, GWEN_GUI_FLAGS_NONINTERACTIVE);
        GWEN_Gui_SetGui(gui_);
        const QByteArray dir = QDir::toNativeSeparators(folder).toLocal8Bit();
        ab_ = AB_Banking_new("Norvik-Chronik", dir.constData(), 0);
        // The folder is tested first, so the library is never initialised on a missing one. ok_
        // also tells the destructor whether there is anything to finish.
        ok_ = QDir(folder).exists() && ab_ && AB_Banking_Init(ab_) == 0;
    }
    ~Session() {
        if (ab_) {
            // AB_Banking_Fini belongs to a successful AB_Banking_Init only, while the object
            // itself must be freed either way. The GUI goes last, as the library may still log
            // while it shuts down.
            if (ok_) {
                AB_Banking_Fini(ab_);
            }
            AB_Banking_free(ab_);
        }
        GWEN_Gui_SetGui(nullptr);
        GWEN_Gui_free(gui_);
    }
    // The session owns raw library objects; a copy would free them twice.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ok() const { return ok_; }
    AB_BANKING* banking() const { return ab_; }
    QStringList messages() const {
        const GuiLog* log = GWEN_INHERIT_GETDATA(GWEN_GUI, GuiLog, gui_);
        return log ? log->messages : QStringList();
    }
    // Forgets what the library said so far (its start-up remarks about a missing configuration).
    void clearMessages() {
        if (GuiLog* log = GWEN_INHERIT_GETDATA(GWEN_GUI, GuiLog, gui_)) {
            log->messages.clear();
        }
    }

private:
    GWEN_GUI* gui_ = nullptr;
    AB_BANKING* ab_ = nullptr;
    bool ok_ = false;
};

Transaction transactionOf(const AB_TRANSACTION* t, const QString& ownIban, const QString& ownAccount) {
    Transaction tr;
    tr.bookingDate = dateOf(AB_Transaction_GetDate(t));
    tr.valueDate = dateOf(AB_Transaction_GetValutaDate(t));
    // Without a value the amount stays 0 and the currency empty. Rounding keeps 0.29 at 29 cents,
    // where cutting off would give 28.
    if (const AB_VALUE* v = AB_Transaction_GetValue(t)) {
        tr.cents = std::llround(AB_Value_GetValueAsDouble(v) * 100.0);
        tr.currency = utf8(AB_Value_GetCurrency(v));
    }
    tr.name = utf8(AB_Transaction_GetRemoteName(t)).replace(u'\n', u' ');
    tr.iban = utf8(AB_Transaction_GetRemoteIban(t));
    tr.bic = utf8(AB_Transaction_GetRemoteBic(t));
    // A missing purpose splits into one empty line, which the test below drops, so the list is
    // then empty.
    for (const QString& line : utf8(AB_Transaction_GetPurpose(t)).split(u'\n')) {
        if (!line.trimmed().isEmpty()) {
            tr.purpose.append(line.trimmed());
        }
    }
    tr.bookingText = utf8(AB_Transaction_GetTransactionText(t));
    tr.reference = utf8(AB_Transaction_GetEndToEndReference(t));
    // "NOTPROVIDED" is SEPA's filler for a missing end-to-end reference and "NONREF" the one SWIFT
    // statements use. With "NOTPROVIDED" here and "NONREF" as customer reference, the result is
    // empty and the event gets no line for it.
    if (tr.reference.isEmpty() || tr.reference == QStringLiteral("NOTPROVIDED")) {
        tr.reference = utf8(AB_Transaction_GetCustomerReference(t));
    }
    if (tr.reference == QStringLiteral("NONREF") || tr.reference == QStringLiteral("NOTPROVIDED")) {
        tr.reference.clear();
    }
    tr.ownIban = ownIban;
    tr.ownAccount = ownAccount;
    return tr;
}

} // namespace

QList<AqProfile> importProfiles(const QString& folder, const QString& importer) {
    Session session(folder);
    QList<AqProfile> out;
    // A failed start gives the same empty list as an importer without profiles.
    if (!session.ok()) {
        return out;
    }
    GWEN_DB_NODE* db = AB_Banking_GetImExporterProfiles(session.banking(), importer.toUtf8().constData());
    if (!db) {
        return out;
    }
    static const QStringList left = {QStringLiteral("transfers"), QStringLiteral("cli-transfers"),
                                     QStringLiteral("sepadebitnotes"), QStringLiteral("onvista-prices")};
    for (GWEN_DB_NODE* g = GWEN_DB_GetFirstGroup(db); g; g = GWEN_DB_GetNextGroup(g)) {
        const QString name = utf8(GWEN_DB_GetCharValue(g, "name", 0, nullptr));
        // A profile that does not say whether it imports counts as one that does, by the default
        // of 1.
        if (name.isEmpty() || left.contains(name) || GWEN_DB_GetIntValue(g, "import", 0, 1) == 0) {
            continue;
        }
        QString title = utf8(GWEN_DB_GetCharValue(g, "shortDescr", 0, nullptr));
        out.append({importer, name, title.isEmpty() ? name : title});
    }
    // The group tree belongs to the caller. The texts were copied into QStrings above, so nothing
    // in out points into it.
    GWEN_DB_Group_free(db);
    std::sort(out.begin(), out.end(), [](const AqProfile& a, const AqProfile& b) {
        return QString::compare(a.title, b.title, Qt::CaseInsensitive) < 0;
    });
    return out;
}

Statement importFile(const QString& folder, const QString& importer, const QString& profile,
                     const QString& file) {
    Statement st;
    st.readBy = profile;
    Session session(folder);
    if (!session.ok()) {
        st.error = QStringLiteral("AqBanking konnte nicht gestartet werden.");
        return st;
    }
    AB_IMEXPORTER_CONTEXT* ctx = AB_ImExporterContext_new();
    const QByteArray path = QDir::toNativeSeparators(file).toLocal8Bit();
    // Must come after the start and before the import, else start-up remarks would show up as the
    // reason for a failed file.
    session.clearMessages();
    const int rv =
        AB_Banking_ImportFromFileLoadProfile(session.banking(), importer.toUtf8().constData(), ctx,
                                             profile.toUtf8().constData(), nullptr, path.constData());
    // Runs even when rv reports an error: what was read up to the fault is returned along with the
    // reason, as a partly read statement.
    for (AB_IMEXPORTER_ACCOUNTINFO* ai = AB_ImExporterContext_GetFirstAccountInfo(ctx); ai;
         ai = AB_ImExporterAccountInfo_List_Next(ai)) {
        const QString ownIban = utf8(AB_ImExporterAccountInfo_GetIban(ai));
        const QString ownAccount = utf8(AB_ImExporterAccountInfo_GetAccountNumber(ai));
        if (AB_TRANSACTION_LIST* list = AB_ImExporterAccountInfo_GetTransactionList(ai)) {
            for (AB_TRANSACTION* t = AB_Transaction_List_First(list); t; t = AB_Transaction_List_Next(t)) {
                st.transactions.append(transactionOf(t, ownIban, ownAccount));
            }
        }
    }
    // Frees the accounts and transactions too, so everything needed has to be copied by now.
    AB_ImExporterContext_free(ctx);
    // Logged errors count only when the call itself failed; after a successful import they are
    // ignored and error stays empty. If nothing was logged, the number stands in, because an empty
    // error would mean success.
    if (rv < 0) {
        st.error = reasonOf(session.messages());
        if (st.error.isEmpty()) {
            st.error = QStringLiteral("AqBanking meldet den Fehler %1.").arg(rv);
        }
    }
    return st;
}

} // namespace chronik::import::aqbanking
