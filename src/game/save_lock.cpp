/*
 * Holds the lock for one save. Any outcome other than HeldByAnother counts as taken and records
 * lockPath, so release passes releaseLock the path that was locked, and only while the file is
 * open.
 */
#include "game/save_lock.h"

SaveLock::~SaveLock() {
    release();
}

void SaveLock::release() {
    if (file.isOpen()) {
        save_platform::releaseLock(path, file);
    }
}

std::string SaveLock::take(const std::string& lockPath) {
    save_platform::letWritesFailInsteadOfSignalling();
    const save_platform::LockOutcome outcome = save_platform::lockExclusive(lockPath, file);
    if (outcome.state != save_platform::LockOutcome::State::HeldByAnother) {
        path = lockPath;
        return "";
    }
    const std::string holder =
        outcome.holder.empty() ? "another game" : "another game (process " + outcome.holder + ")";
    return "Not started: " + holder + " is playing with this save (\"" + lockPath +
           "\" is locked).";
}
