#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where a tune's file is found: the working directory first, as the game's own request
// names it, then each of the platform's music folders in turn. Only regular files
// count; a folder of that name is no tune.
class MusicFileLookup {
public:
    explicit MusicFileLookup(std::vector<std::filesystem::path> musicFolders);

    // The file to open, or an empty path when no place has it.
    std::filesystem::path find(const std::string& fileName) const;

private:
    std::vector<std::filesystem::path> folders;
};
