#pragma once

#include <string>

#include "platform/save_platform.h"

// One game per save file: held from start-up until the game object goes, and dropped by
// the system however the process ends, so that two games never overwrite each other's
// roster. The lock file is only ever written or removed when it is the game's own.
class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock at lockPath. Returns the one line that stops the start: another game
    // holds it, something else stands at the lock path, or the lock cannot be taken. A
    // folder that cannot be written does not stop the game: every save there fails and
    // says so.
    std::string take(const std::string& lockPath);
    // Before a save: empty when the lock at the path is still this game's; otherwise why
    // the save must not be written. A game that lost its lock (removed or replaced while it
    // played) takes it back where it can, but saves again only once it has read the save
    // anew: another game may have saved meanwhile.
    std::string confirm();
    // Before the save is read again: a game that lost its lock takes it back if it can, so
    // that what it reads is what it may overwrite.
    void takeBackToRead();
    // After the save was read whole: saving goes on if the lock is this game's again.
    void noteSaveRead();
    // Lets go before the end: a game that will not play leaves the folder as it found it.
    void release();

private:
    // Locks the path anew; empty when this game holds it now, otherwise why not.
    std::string takeBack();

    std::string path;
    save_platform::OpenFile file;
    // The lock at the path stopped being this game's since it last read the save.
    bool lost = false;
};
