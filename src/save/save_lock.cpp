#include "save/save_lock.h"

namespace {

using State = save_platform::LockOutcome::State;

std::string inQuotes(const std::string& path) {
    return "\"" + path + "\"";
}

// "another game (process 42)", from what the holder wrote at the start of the lock file.
std::string holderName(const std::string& written) {
    std::string digits;
    for (const char c : written) {
        if (c < '0' || c > '9' || digits.size() == 20) {
            break;
        }
        digits += c;
    }
    return digits.empty() ? "another game" : "another game (process " + digits + ")";
}

} // namespace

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
    switch (outcome.state) {
    case State::Locked:
    case State::FolderReadOnly:
        path = lockPath;
        return "";
    case State::HeldByAnother:
        return "Not started: " + holderName(outcome.holder) + " is playing with this save (" +
               inQuotes(lockPath) + " is locked).";
    case State::NotALockFile:
        return "Not started: " + inQuotes(lockPath) + " is " + outcome.error +
               ", not the game's lock file; move it away and start again (the game changed " +
               "nothing).";
    case State::Failed:
        break;
    }
    return "Not started: the lock file " + inQuotes(lockPath) + " could not be taken (" +
           outcome.error + "); check it and its folder, then start again.";
}

std::string SaveLock::confirm() {
    if (path.empty()) {
        return "";
    }
    const bool held = file.isOpen() && save_platform::stillHeld(path, file);
    if (held && !lost) {
        return "";
    }
    if (file.isOpen() && !held) {
        // Not the file this game locked: whoever saved under the lock at the path since
        // then wrote a save this game has not read.
        lost = true;
    }
    const std::string refusal = held ? "" : takeBack();
    if (!refusal.empty() || !lost) {
        // Never held (a folder that could not be written): whatever stands there now is
        // locked anew, and then the save goes on.
        return refusal;
    }
    return "the lock " + inQuotes(path) +
           " was removed or replaced while this game played, so another game may have saved "
           "since; choose Load Game before saving again";
}

void SaveLock::takeBackToRead() {
    if (lost && !save_platform::stillHeld(path, file)) {
        (void)takeBack();
    }
}

void SaveLock::noteSaveRead() {
    if (lost && save_platform::stillHeld(path, file)) {
        lost = false;
    }
}

std::string SaveLock::takeBack() {
    file.close();
    const save_platform::LockOutcome outcome = save_platform::lockExclusive(path, file);
    switch (outcome.state) {
    case State::Locked:
    case State::FolderReadOnly:
        return "";
    case State::HeldByAnother:
        return holderName(outcome.holder) + " now holds the lock " + inQuotes(path);
    case State::NotALockFile:
        return inQuotes(path) + " is now " + outcome.error + ", not the game's lock file";
    case State::Failed:
        break;
    }
    return "the lock " + inQuotes(path) + " could not be taken back (" + outcome.error + ")";
}
