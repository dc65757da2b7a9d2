/*
 * Decides at start whether this program may run on its data folder. takeAtStart() loops over
 * attempts at the lock: success or an unusable lock ends the loop with true, while a held lock
 * leads to a question whose answer ends this start or brings another attempt. Holder and second
 * start find each other through a server name derived from the folder path, so both must use the
 * same path.
 */
#include "ereignis/state/folderguard.h"

#include "ui/platform/platform.h"
#include "ui/platform/singleinstance.h"

namespace chronik::ereignis {

namespace {
const QString kTitle = QStringLiteral("Norvik-Chronik");
} // namespace

// lock_ is built from the member folder_, as the parameter has already been moved from. This
// relies on folder_ being declared before lock_. As server_ is declared last, it is destroyed
// first, and listening ends before the lock object goes.
FolderGuard::FolderGuard(storage::DataFolder folder, ui::Platform& platform,
                         std::function<void()> comeForward)
    : folder_(std::move(folder)), platform_(platform), comeForward_(std::move(comeForward)), lock_(folder_) {}

FolderGuard::~FolderGuard() = default;

bool FolderGuard::takeAtStart() {
    int vanished = 0;
    for (;;) {
        switch (lock_.tryLock(0)) {
        case storage::FolderLock::Result::Taken:
            // Created only once the lock is taken, so a start that is turned away never listens
            // under this folder's name.
            server_ = std::make_unique<ui::InstanceServer>(ui::instanceServerName(folder_.path()),
                                                           [this] { comeForward_(); });
            server_->listen();
            return true;
        case storage::FolderLock::Result::Unusable:
            platform_.message(ui::MessageType::Warning, kTitle,
                              QStringLiteral("Der Datenordner kann nicht gesperrt werden. Ein zweites "
                                             "Programm auf diesem Ordner wird nicht erkannt."),
                              ui::Buttons::Ok);
            return true;
        case storage::FolderLock::Result::Held:
            break;
        }
        const std::optional<storage::LockHolder> holder = lock_.holder();
        if (!holder) {
            // The holder ended just now; the next attempt takes the lock.
            if (++vanished < 3) {
                continue;
            }
            return true;
        }
        const QString text =
            QStringLiteral(
                "Norvik-Chronik läuft bereits mit diesem Datenordner (seit %1, Prozess %2 auf %3).")
                .arg(holder->since.toString(QStringLiteral("dd.MM.yyyy hh:mm")))
                .arg(holder->pid)
                .arg(holder->hostName);
        QStringList buttons = {QStringLiteral("Zum laufenden Programm"), QStringLiteral("Beenden")};
        // Removal is offered only for a lock from another computer, so index 2 can be chosen only
        // then.
        if (!holder->onThisHost) {
            buttons << QStringLiteral("Sperre aufheben");
        }
        const int chosen =
            platform_.choose(ui::MessageType::Information, kTitle, text, buttons, nullptr, 0, 1);
        if (chosen == 0) {
            bringHolderForward();
            return false;
        }
        if (chosen == 2 && confirmForeignEnded(holder->hostName)) {
            // Removed, or held again meanwhile: the next attempt tells.
            lock_.removeForeign();
            // The result is not looked at here, since tryLock() at the top of the loop shows
            // whether the folder is free.
            continue;
        }
        // The question was not answered with yes: the lock stays, and the loop reads the holder
        // afresh before asking again.
        if (chosen == 2) {
            continue;
        }
        return false;
    }
}

// Whether or not the holder answers, takeAtStart() returns false afterwards; the message only
// explains why no window came forward.
void FolderGuard::bringHolderForward() {
    if (ui::askToShow(ui::instanceServerName(folder_.path()))) {
        return;
    }
    platform_.choose(ui::MessageType::Warning, kTitle,
                     QStringLiteral("Das laufende Programm antwortet nicht."), {QStringLiteral("Beenden")},
                     nullptr, 0, 0);
}

// Anything other than an explicit Yes counts as no, so the lock is then left in place.
bool FolderGuard::confirmForeignEnded(const QString& host) {
    return platform_.message(ui::MessageType::Question, kTitle,
                             QStringLiteral("Läuft Norvik-Chronik auf %1 wirklich nicht mehr?").arg(host),
                             ui::Buttons::YesNo, nullptr, ui::Button::No) == ui::Button::Yes;
}

} // namespace chronik::ereignis
