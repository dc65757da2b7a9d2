#include "import/aqbankingreader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <aqbanking/banking.h>
#include <aqbanking/banking_imex.h>
#include <aqbanking/types/imexporter_context.h>
#include <aqbanking/types/transaction.h>
#include <gwenhywfar/gui.h>
#include <gwenhywfar/gui_be.h>
#include <gwenhywfar/inherit.h>
#include <gwenhywfar/logger.h>

#include <cmath>
#include <cstdio>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace chronik::import {

namespace {

// The messages the library gave during one read.
struct GuiLog {
    QStringList messages;
};

} // namespace
} // namespace chronik::import

using chronik::import::GuiLog;
GWEN_INHERIT(GWEN_GUI, GuiLog)

namespace chronik::import {

namespace {

void GWENHYWFAR_CB freeLog(void*, void* data) {
    delete static_cast<GuiLog*>(data);
}

void keep(GWEN_GUI* gui, const char* text) {
    if (GuiLog* log = GWEN_INHERIT_GETDATA(GWEN_GUI, GuiLog, gui); log && text && *text) {
        log->messages.append(QString::fromUtf8(text).trimmed());
    }
}

int GWENHYWFAR_CB logHook(GWEN_GUI* gui, const char*, GWEN_LOGGER_LEVEL priority, const char* s) {
    if (priority <= GWEN_LoggerLevel_Error) {
        keep(gui, s);
    }
    return 1; // handled: nothing reaches standard error
}

int GWENHYWFAR_CB progressLog(GWEN_GUI* gui, uint32_t, GWEN_LOGGER_LEVEL level, const char* text) {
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
    return s ? QString::fromUtf8(s).trimmed() : QString();
}

QDate dateOf(const GWEN_DATE* d) {
    if (!d) {
        return QDate();
    }
    return QDate(GWEN_Date_GetYear(d), GWEN_Date_GetMonth(d), GWEN_Date_GetDay(d));
}

// The library's message without its source location prefix ("file.c:123: ").
QString reasonOf(const QStringList& messages) {
    QStringList out;
    static const QRegularExpression location(QStringLiteral("^\\S+\\.c:\\s*\\d+:\\s*"));
    for (QString m : messages) {
        m.remove(location);
        if (!m.isEmpty() && !out.contains(m)) {
            out.append(m);
        }
    }
    return out.join(QStringLiteral("; "));
}

// One AqBanking with its own configuration folder and the silent GUI, for the duration of a read.
class Session {
public:
    Session() {
        gui_ = GWEN_Gui_new();
        GWEN_INHERIT_SETDATA(GWEN_GUI, GuiLog, gui_, new GuiLog, freeLog);
        GWEN_Gui_SetLogHookFn(gui_, logHook);
        GWEN_Gui_SetProgressLogFn(gui_, progressLog);
        GWEN_Gui_SetMessageBoxFn(gui_, noMessageBox);
        GWEN_Gui_SetInputBoxFn(gui_, noInputBox);
        GWEN_Gui_SetFlags(gui_, GWEN_GUI_FLAGS_NONINTERACTIVE);
        GWEN_Gui_SetGui(gui_);
        const QByteArray dir = QDir::toNativeSeparators(dir_.path()).toLocal8Bit();
        ab_ = AB_Banking_new("Norvik-Chronik", dir.constData(), 0);
        ok_ = dir_.isValid() && ab_ && AB_Banking_Init(ab_) == 0;
    }
    ~Session() {
        if (ab_) {
            if (ok_) {
                AB_Banking_Fini(ab_);
            }
            AB_Banking_free(ab_);
        }
        GWEN_Gui_SetGui(nullptr);
        GWEN_Gui_free(gui_);
    }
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

    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    GWEN_GUI* gui_ = nullptr;
    AB_BANKING* ab_ = nullptr;
    bool ok_ = false;
};

// Standard error sent to a file while it lives (Unix; elsewhere nothing happens); the file is removed
// afterwards.
class StderrCatch {
public:
    explicit StderrCatch(const QString& file) : file_(file) {
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        FILE* f = std::fopen(QFile::encodeName(file_).constData(), "w");
        if (saved_ >= 0 && f) {
            ::dup2(::fileno(f), STDERR_FILENO);
        }
        if (f) {
            std::fclose(f);
        }
#endif
    }
    ~StderrCatch() {
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
        QFile::remove(file_);
#endif
    }
    StderrCatch(const StderrCatch&) = delete;
    StderrCatch& operator=(const StderrCatch&) = delete;

private:
    QString file_;
    int saved_ = -1;
};

Transaction transactionOf(const AB_TRANSACTION* t, const QString& ownIban, const QString& ownAccount) {
    Transaction tr;
    tr.bookingDate = dateOf(AB_Transaction_GetDate(t));
    tr.valueDate = dateOf(AB_Transaction_GetValutaDate(t));
    if (const AB_VALUE* v = AB_Transaction_GetValue(t)) {
        tr.cents = std::llround(AB_Value_GetValueAsDouble(v) * 100.0);
        tr.currency = utf8(AB_Value_GetCurrency(v));
    }
    tr.name = utf8(AB_Transaction_GetRemoteName(t)).replace(u'\n', u' ');
    tr.iban = utf8(AB_Transaction_GetRemoteIban(t));
    tr.bic = utf8(AB_Transaction_GetRemoteBic(t));
    for (const QString& line : utf8(AB_Transaction_GetPurpose(t)).split(u'\n')) {
        if (!line.trimmed().isEmpty()) {
            tr.purpose.append(line.trimmed());
        }
    }
    tr.bookingText = utf8(AB_Transaction_GetTransactionText(t));
    tr.reference = utf8(AB_Transaction_GetEndToEndReference(t));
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

QList<AqProfile> listOf(const QString& importer,
                        std::initializer_list<std::pair<const char*, const char*>> p) {
    QList<AqProfile> out;
    for (const auto& [name, title] : p) {
        out.append({importer, QString::fromUtf8(name), QString::fromUtf8(title)});
    }
    return out;
}

} // namespace

QList<AqProfile> swiftProfiles() {
    return listOf(QStringLiteral("swift"), {{"SWIFT-MT940", "MT940 (SWIFT-MT940)"},
                                            {"fints940", "MT940 (fints940)"},
                                            {"AMRO-MT940", "MT940 (AMRO-MT940)"},
                                            {"SWIFT-MT942", "MT942 (SWIFT-MT942)"},
                                            {"fints942", "MT942 (fints942)"},
                                            {"AMRO-MT942", "MT942 (AMRO-MT942)"}});
}

QList<AqProfile> ofxProfiles() {
    return listOf(QStringLiteral("ofx"), {{"default", "OFX"}, {"iso8859", "OFX (ISO 8859)"}});
}

QList<AqProfile> csvProfiles() {
    Session session;
    QList<AqProfile> out;
    if (!session.ok()) {
        return out;
    }
    GWEN_DB_NODE* db = AB_Banking_GetImExporterProfiles(session.banking(), "csv");
    if (!db) {
        return out;
    }
    static const QStringList left = {QStringLiteral("transfers"), QStringLiteral("cli-transfers"),
                                     QStringLiteral("sepadebitnotes"), QStringLiteral("onvista-prices")};
    for (GWEN_DB_NODE* g = GWEN_DB_GetFirstGroup(db); g; g = GWEN_DB_GetNextGroup(g)) {
        const QString name = utf8(GWEN_DB_GetCharValue(g, "name", 0, nullptr));
        if (name.isEmpty() || left.contains(name) || GWEN_DB_GetIntValue(g, "import", 0, 1) == 0) {
            continue;
        }
        QString title = utf8(GWEN_DB_GetCharValue(g, "shortDescr", 0, nullptr));
        out.append({QStringLiteral("csv"), name, title.isEmpty() ? name : title});
    }
    GWEN_DB_Group_free(db);
    std::sort(out.begin(), out.end(), [](const AqProfile& a, const AqProfile& b) {
        return QString::compare(a.title, b.title, Qt::CaseInsensitive) < 0;
    });
    return out;
}

Statement readWithAqBanking(const QString& file, const AqProfile& profile) {
    Statement st;
    st.readBy = profile.profile;
    Session session;
    if (!session.ok()) {
        st.error = QStringLiteral("AqBanking konnte nicht gestartet werden.");
        return st;
    }
    AB_IMEXPORTER_CONTEXT* ctx = AB_ImExporterContext_new();
    const QByteArray path = QDir::toNativeSeparators(file).toLocal8Bit();
    session.clearMessages();
    int rv = 0;
    {
        // The importers write some findings (hex dumps of lines they cannot parse) straight to
        // standard error, past the log hook; they are caught in a file of the session's folder.
        StderrCatch caught(session.folder() + QStringLiteral("/stderr"));
        rv = AB_Banking_ImportFromFileLoadProfile(session.banking(), profile.importer.toUtf8().constData(),
                                                  ctx, profile.profile.toUtf8().constData(), nullptr,
                                                  path.constData());
    }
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
    AB_ImExporterContext_free(ctx);
    if (rv < 0) {
        st.error = reasonOf(session.messages());
        if (st.error.isEmpty()) {
            st.error = QStringLiteral("AqBanking meldet den Fehler %1.").arg(rv);
        }
    }
    return st;
}

Statement readWithFallback(const QString& file, const AqProfile& first, const QList<AqProfile>& others) {
    Statement st = readWithAqBanking(file, first);
    if (!st.transactions.isEmpty()) {
        return st;
    }
    for (const AqProfile& p : others) {
        if (p.importer == first.importer && p.profile == first.profile) {
            continue;
        }
        Statement other = readWithAqBanking(file, p);
        if (!other.transactions.isEmpty()) {
            return other;
        }
    }
    return st;
}

} // namespace chronik::import
