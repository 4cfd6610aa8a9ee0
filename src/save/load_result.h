#pragma once

#include <string>
#include <vector>

#include "characters/character.h"

// What reading a save gave: the whole roster, or why nothing could be used.
struct LoadResult {
    std::vector<Character> roster;
    // Empty when the roster was read; otherwise the message for the player.
    std::string error;
    // The roster was not read for want of memory: the file may well be sound.
    bool outOfMemory = false;
    // The file could not be opened because too many files are open: it was never read.
    bool tooManyOpenFiles = false;

    bool ok() const { return error.empty(); }
};
