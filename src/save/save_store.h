#pragma once

#include <optional>
#include <string>
#include <vector>

#include "characters/character.h"
#include "save/load_result.h"

// Where the game keeps its roster between runs, handed to the game as its console is:
// a file in a folder (FileSaveStore), or memory (MemorySaveStore) for the tests, the
// fuzzers and a replay's check. The game holds its save from start-up to its end, so
// that two games never write over each other's roster.
class SaveStore {
public:
    virtual ~SaveStore() = default;

    // Takes the save for this game alone. Returns the one line that stops the start
    // (another game is playing with it, the way to it cannot be trusted), or empty.
    virtual std::string hold() = 0;
    // Lets go before the end: a game that will not play leaves things as it found them.
    virtual void release() = 0;
    // True when anything stands where the save goes, readable or not, so that a save
    // the game cannot read is reported instead of being replaced by a first run.
    virtual bool exists() const = 0;
    // Reads the whole roster or nothing.
    virtual LoadResult load() = 0;
    // Writes the whole roster so that the previous save survives any failure; returns
    // the reason when nothing was saved.
    virtual std::optional<std::string> save(const std::vector<Character>& roster) = 0;
    // True when a save stands: after a failed save, the previous one.
    virtual bool holdsASave() const = 0;
    // The save's name, as the player's messages give it.
    virtual std::string name() const = 0;
    // The save's bytes as they stand now; nothing when no save stands there (or it
    // cannot be read). What a recording keeps of the save a game reads.
    virtual std::optional<std::string> bytes() const = 0;
};
