#include "music/music_file_lookup.h"

#include <system_error>
#include <utility>

MusicFileLookup::MusicFileLookup(std::vector<std::filesystem::path> musicFolders)
    : folders(std::move(musicFolders)) {}

std::filesystem::path MusicFileLookup::find(const std::string& fileName) const {
    std::error_code error;
    // The name is read as UTF-8 on every platform, so Windows opens the file it names.
    const std::filesystem::path asAsked(std::u8string(fileName.begin(), fileName.end()));
    if (std::filesystem::is_regular_file(asAsked, error)) {
        return asAsked;
    }
    for (const auto& folder : folders) {
        auto path = folder / asAsked;
        if (std::filesystem::is_regular_file(path, error)) {
            return path;
        }
    }
    return {};
}
