#pragma once

#include <optional>
#include <string>
#include <variant>

#include "replay/replay.h"

// The save file the game is about to start from, as its bytes; none when there is none
// (what a recording keeps of where the game started).
std::optional<std::string> startingSave(const std::string& saveFileName);

// The replay in the file, or the one line that says why it cannot be played: the file
// cannot be read or is damaged, it was recorded by another version of the game, or it
// does not fit this game to its last input (played once where nothing shows, in a
// scratch folder, before the player sees any of it).
std::variant<Replay, std::string> loadReplay(const std::string& file,
                                             const std::string& saveFileName,
                                             const std::string& gameVersion);
