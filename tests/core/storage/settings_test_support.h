#pragma once
// Helpers for the tests of the single-record and settings files: real files in a temporary folder.
#include "core/storage/datafolder.h"
#include "core/storage/ioresult.h"
#include "support/datafolder_fixture.h"
#include "support/files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace chronik::testing {

using test::fileBytes;
using test::writeFile;

// A byte pattern without zeros, so that a field written as zeros or left untouched shows.
inline QByteArray patternBytes(int size, int seed = 1) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) {
        b[i] = static_cast<char>(((i * 7 + seed * 13) % 251) + 1);
    }
    return b;
}

inline std::int32_t i32At(const QByteArray& b, int offset) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + offset);
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                     (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24));
}

struct TempFolder {
    test::TempDataFolder dir;
    storage::DataFolder folder = dir.folder();
    QString path(const QString& name) const { return dir.filePath(name); }
};

// Runs op in a forked child whose file size limit is 0 (SIGXFSZ ignored), so every write of a byte
// fails with EFBIG. Returns whether op reported success, or nothing when the child died.
inline std::optional<bool> runWithWritesFailing(const std::function<storage::IoResult()>& op) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        const bool ok = op().ok();
        ::_exit(ok ? 10 : 20);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return std::nullopt;
    }
    const int code = WEXITSTATUS(status);
    if (code == 10) {
        return true;
    }
    if (code == 20) {
        return false;
    }
    return std::nullopt;
}

} // namespace chronik::testing
