// auszugleser: AqBanking's statement importers in a process of their own. The statement reader of
// Ereignis and kontoimport starts it beside itself for one import or one profile list and reads its
// answer from standard output (import/aqbankingprotocol.h). A malformed file that breaks the library
// (it reads past its buffers on some) or makes it hang ends this process, never the one holding the
// books; what the library prints stays on this process's standard error.
//
//   auszugleser --ordner ORDNER --profile IMPORTER
//   auszugleser --ordner ORDNER -- IMPORTER PROFIL DATEI
//
// Exit codes: 0 the answer was written, 2 it could not be written, 64 wrong arguments.
#include "aqbankingsession.h"
#include "import/aqbankingprotocol.h"

#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

using namespace chronik::import;

namespace {

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Only the answer goes to the reader: what the library prints to standard output lands on
    // standard error.
    std::fflush(stdout);
    const int out = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args.append(QString::fromLocal8Bit(argv[i]));
    }
    aqprotocol::Answer answer;
    if (args.size() == 4 && args[0] == QStringLiteral("--ordner") && args[2] == QStringLiteral("--profile")) {
        answer.kind = aqprotocol::Kind::Profiles;
        answer.profiles = aqbanking::importProfiles(args[1], args[3]);
    } else if (args.size() == 6 && args[0] == QStringLiteral("--ordner") && args[2] == QStringLiteral("--")) {
        answer.kind = aqprotocol::Kind::Read;
        const Statement st = aqbanking::importFile(args[1], args[3], args[4], args[5]);
        answer.transactions = st.transactions;
        answer.error = st.error;
    } else {
        std::fputs("Aufruf: auszugleser --ordner ORDNER --profile IMPORTER\n"
                   "       auszugleser --ordner ORDNER -- IMPORTER PROFIL DATEI\n",
                   stderr);
        return 64;
    }
    std::fflush(stdout);
    return out >= 0 && writeAll(out, aqprotocol::encode(answer)) ? 0 : 2;
}
