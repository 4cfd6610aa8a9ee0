#include "platform/windows/windows_console.h"
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/windows/play_sound_player.h"

namespace {

// The folder the game's own music was unpacked to: "music" beside angelseal.exe,
// wherever the player put the two.
std::filesystem::path musicBesideTheProgram() {
    std::wstring name(MAX_PATH, L'\0');
    while (true) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return std::filesystem::path(name).parent_path() / L"music";
}

} // namespace

// On Windows the game's music requests go to PlaySoundW as they are.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool enabled) {
    if (!enabled) {
        return std::make_unique<SilentMusicPlayer>();
    }
    std::vector<std::filesystem::path> folders;
    if (auto folder = musicBesideTheProgram(); !folder.empty()) {
        folders.push_back(std::move(folder));
    }
    return std::make_unique<PlaySoundPlayer>(MusicFileLookup(std::move(folders)));
}

std::unique_ptr<Console> makePlatformConsole() {
    return std::make_unique<WindowsConsole>();
}
