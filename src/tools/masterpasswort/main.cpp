// masterpasswort: sets, or removes, the master password of the installation in which it lies.
//
//   masterpasswort              asks for the password (twice on a terminal, without echo)
//   masterpasswort --entfernen  removes the master password
//
// The password is read from standard input: on a terminal without echo, otherwise one line. It must
// hold 1 to 10 characters. The setting file (Masterpasswort.cfg) is written into the folder of this
// program, which is the data folder of the installation. Exit codes: 0 done, 1 refused, 2 the file
// could not be written, 64 wrong arguments.
#include "core/books/password.h"
#include "core/storage/datafolder.h"

#include <QCoreApplication>
#include <QString>
#include <QStringDecoder>
#include <sodium.h>

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// Switches the terminal's echo off for its lifetime, when standard input is a terminal.
class EchoOff {
public:
    EchoOff() {
#ifdef _WIN32
        handle_ = GetStdHandle(STD_INPUT_HANDLE);
        DWORD mode = 0;
        if (handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode)) {
            saved_ = mode;
            active_ = SetConsoleMode(handle_, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
        }
#else
        if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0) {
            termios quiet = saved_;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        }
#endif
    }
    ~EchoOff() {
        if (active_) {
#ifdef _WIN32
            SetConsoleMode(handle_, saved_);
#else
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
#endif
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    bool active() const {
        return active_;
    }

private:
    bool active_ = false;
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD saved_ = 0;
#else
    termios saved_{};
#endif
};

bool isTerminal() {
#ifdef _WIN32
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

void wipe(std::string& s) {
    if (!s.empty()) {
        sodium_memzero(s.data(), s.size());
    }
    s.clear();
}

// One line of standard input without its line end; false at the end of input before any character.
// At most 255 bytes are kept (in one buffer, so that wiping reaches every byte read); a longer line
// sets overlong.
bool readLine(std::string& out, bool& overlong) {
    out.clear();
    out.reserve(256);
    overlong = false;
    int c;
    bool any = false;
    while ((c = std::fgetc(stdin)) != EOF) {
        any = true;
        if (c == '\n') {
            break;
        }
        if (out.size() < 255) {
            out.push_back(static_cast<char>(c));
        } else {
            overlong = true;
        }
    }
    if (!out.empty() && out.back() == '\r') {
        out.pop_back();
    }
    return any;
}

// Asks for the password with echo off and a prompt on standard error (both only on a terminal).
bool askPassword(const char* prompt, std::string& out, bool& overlong) {
    EchoOff quiet;
    if (quiet.active()) {
        std::fputs(prompt, stderr);
        std::fflush(stderr);
    }
    const bool got = readLine(out, overlong);
    if (quiet.active()) {
        std::fputs("\n", stderr);
    }
    return got;
}

int usage() {
    std::fputs("Aufruf: masterpasswort [--entfernen]\n"
               "Setzt das Masterpasswort der Installation im Ordner dieses Programms.\n"
               "Das Passwort wird ohne Anzeige von der Standardeingabe gelesen (1 bis 10 Zeichen).\n",
               stderr);
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const chronik::storage::DataFolder folder(QCoreApplication::applicationDirPath());
    const QStringList args = QCoreApplication::arguments().mid(1);

    if (args == QStringList{QStringLiteral("--entfernen")}) {
        const chronik::storage::IoResult removed = chronik::books::removeMasterPassword(folder);
        if (!removed) {
            std::fprintf(stderr, "%s\n", qPrintable(removed.reason()));
            return 2;
        }
        std::fputs("Das Masterpasswort wurde entfernt.\n", stderr);
        return 0;
    }
    if (!args.isEmpty()) {
        return usage();
    }

    std::string first;
    std::string second;
    bool overlong = false;
    bool secondOverlong = false;
    const bool terminal = isTerminal();
    if (!askPassword("Masterpasswort (höchstens 10 Zeichen): ", first, overlong)) {
        std::fputs("Kein Passwort gelesen.\n", stderr);
        return 1;
    }
    if (terminal) {
        askPassword("Masterpasswort wiederholen: ", second, secondOverlong);
        if (first != second || overlong != secondOverlong) {
            wipe(first);
            wipe(second);
            std::fputs("Die Passwörter stimmen nicht überein. Nichts wurde geändert.\n", stderr);
            return 1;
        }
        wipe(second);
    }
    // Bytes that are no UTF-8 text (Latin-1, say) could never be typed at the gate.
    QStringDecoder decode(QStringDecoder::Utf8);
    QString password = decode(QByteArrayView(first.data(), static_cast<qsizetype>(first.size())));
    const bool decoded = !decode.hasError();
    wipe(first);

    int rc = 0;
    const chronik::books::MasterPasswordCheck check = overlong ? chronik::books::MasterPasswordCheck::TooLong
                                                      : !decoded
                                                          ? chronik::books::MasterPasswordCheck::NotEnterable
                                                          : chronik::books::checkNewMasterPassword(password);
    switch (check) {
    case chronik::books::MasterPasswordCheck::Empty:
        std::fputs("Ein leeres Masterpasswort ist nicht zulässig. Nichts wurde geändert.\n", stderr);
        rc = 1;
        break;
    case chronik::books::MasterPasswordCheck::NotEnterable:
        std::fputs("Das Masterpasswort enthält Zeichen, die an der Paßwortabfrage nicht eingegeben werden "
                   "können. Nichts wurde geändert.\n",
                   stderr);
        rc = 1;
        break;
    case chronik::books::MasterPasswordCheck::TooLong:
        std::fputs("Das Masterpasswort darf höchstens 10 Zeichen haben. Nichts wurde geändert.\n", stderr);
        rc = 1;
        break;
    case chronik::books::MasterPasswordCheck::Ok: {
        const chronik::storage::IoResult written = chronik::books::setMasterPassword(folder, password);
        if (written) {
            std::fputs("Das Masterpasswort wurde gespeichert.\n", stderr);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(written.reason()));
            rc = 2;
        }
        break;
    }
    }
    chronik::books::wipe(password);
    return rc;
}
