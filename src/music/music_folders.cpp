/*
 * Derives the three music folders from the executable's path; an empty path gives none.
 */
#include "music/music_folders.h"

std::vector<std::filesystem::path> musicFoldersOfProgram(const std::filesystem::path& program) {
    if (program.empty()) {
        return {};
    }
    const auto programFolder = program.parent_path();
    // For example, /usr/games/angelseal gives the prefix /usr.
    const auto prefix = programFolder.parent_path();
    return {programFolder / "music", prefix / "share" / "angelseal" / "music",
            prefix / "share" / "games" / "angelseal" / "music"};
}
