#pragma once
// A disk that takes no more bytes, for the code under test only: op runs in a forked child whose file
// size limit is limit bytes (SIGXFSZ ignored), so that every write beyond it fails with EFBIG as on a
// full disk. The text op returns comes back to the parent; nullopt when the child did not end normally.
#include <QByteArray>
#include <QString>
#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace chronik::test {

inline std::optional<QString> inChildWithWritesFailing(const std::function<QString()>& op, rlim_t limit = 0) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{};
        ::getrlimit(RLIMIT_FSIZE, &rl);
        rl.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &rl);
        const QByteArray text = op().toUtf8();
        qsizetype done = 0;
        while (done < text.size()) {
            const ssize_t n =
                ::write(fds[1], text.constData() + done, static_cast<size_t>(text.size() - done));
            if (n <= 0) {
                ::_exit(1);
            }
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) {
        out.append(buf, n);
    }
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(out);
}

} // namespace chronik::test
