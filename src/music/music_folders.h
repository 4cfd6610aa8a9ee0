#pragma once

#include <filesystem>
#include <vector>

// Where the game's own music sits, relative to the game's executable, so that the game
// plays its music wherever it was installed or copied: "music" beside the executable
// (the build tree, the Windows zip), then "share/angelseal/music" and the Debian games
// layout's "share/games/angelseal/music" under the executable's parent folder (any
// install prefix, /usr/games). The working directory comes before all of these; the
// output that plays the files looks there first. No folder for an unknown executable.
std::vector<std::filesystem::path> musicFoldersOfProgram(const std::filesystem::path& program);
