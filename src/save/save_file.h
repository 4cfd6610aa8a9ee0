#pragma once

#include <optional>
#include <string>
#include <vector>

#include "characters/character.h"
#include "save/load_result.h"

// How long a save must last: through a power cut (the player's saves), or only while
// the game runs (a replay's, in a folder removed when it ends), which spares the waits
// for the disk.
enum class SaveDurability { PowerCutSafe, ForThisRunOnly };

// The save file "characters.txt": three lines per hero (the hero and its equipment,
// its carried weapons, its carried armour). Only this class touches the file.
class SaveFile {
public:
    explicit SaveFile(std::string path, SaveDurability durability = SaveDurability::PowerCutSafe);
    virtual ~SaveFile() = default;

    // True when anything stands at the path, readable or not, so that a save the game
    // cannot read is reported instead of being replaced by a first run.
    bool exists() const;
    // True when a regular file stands at the path: a failed save left it as it was.
    bool holdsASave() const;
    // The lock that keeps a second game away: beside the file a save really writes.
    std::string lockPath() const;
    // The one line that stops the start when the way to the save leads through a
    // symbolic link of another user, which the game never follows; empty otherwise.
    std::string refusalAtStart() const;
    // Writes the whole roster so that the previous save survives any failure; returns
    // the reason when nothing was saved. Through a symbolic link of the player's own,
    // the file it leads to is replaced and the link stays.
    std::optional<std::string> save(const std::vector<Character>& roster) const;
    // Reads the whole file or nothing: a roster comes back only when every hero in the
    // file could be read. The file is read line by line, each block judged as it comes.
    LoadResult load() const;

private:
    std::string path;
    SaveDurability durability;
};
