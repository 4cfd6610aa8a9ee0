#pragma once

#include <string>

#include "platform/save_platform.h"

// One game per save file: held from start-up until the game object goes, and dropped by
// the system however the process ends, so that two games never overwrite each other's
// roster.
class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock at lockPath. Returns the one line to show when another game holds
    // it; a lock that cannot be taken at all (a read-only folder) does not stop the game.
    std::string take(const std::string& lockPath);
    // Lets go before the end: a game that will not play leaves the folder as it found it.
    void release();

private:
    std::string path;
    save_platform::OpenFile file;
};
