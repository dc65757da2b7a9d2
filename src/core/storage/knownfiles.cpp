/*
 * Remembers each path's last seen identity; compare() marks a path that differs, and the mark
 * stays until takeChange() reports it or record() clears it.
 */
#include "core/storage/knownfiles.h"

namespace chronik::storage {

void KnownFiles::record(const QString& path) {
    known_.insert(path, fileIdentity(path));
    changed_.remove(path);
}

bool KnownFiles::compare(const QString& path) {
    const std::optional<FileIdentity> now = fileIdentity(path);
    const auto it = known_.constFind(path);
    if (it == known_.constEnd()) {
        known_.insert(path, now);
        return false;
    }
    if (*it == now) {
        return false;
    }
    known_.insert(path, now);
    changed_.insert(path);
    return true;
}

bool KnownFiles::takeChange(const QStringList& paths) {
    bool any = false;
    for (const QString& path : paths) {
        if (path.isEmpty()) {
            continue;
        }
        // The mark decides, not this result: an earlier compare() may have stored the new identity
        // already.
        compare(path);
        if (changed_.remove(path)) {
            any = true;
        }
    }
    return any;
}

} // namespace chronik::storage
