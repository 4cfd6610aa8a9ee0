#include "platform/windows/windows_console.h"
#include <windows.h>

#include <conio.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "music/music_folders.h"
#include "platform/platform.h"
#include "platform/windows/closing_window_wait.h"
#include "platform/windows/play_sound_player.h"

namespace {

// The game's own executable, wherever the player unpacked it: its music sits beside it.
std::filesystem::path theProgram() {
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
    return std::filesystem::path(name);
}

} // namespace

// On Windows the game's music requests go to PlaySoundW as they are.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool enabled) {
    if (!enabled) {
        return std::make_unique<SilentMusicPlayer>();
    }
    return std::make_unique<PlaySoundPlayer>(MusicFileLookup(musicFoldersOfProgram(theProgram())));
}

std::unique_ptr<Console> makePlatformConsole() {
    return std::make_unique<WindowsConsole>();
}

void keepLastMessageReadable() {
    const ClosingWindowWait wait = ClosingWindowWait::ofThisConsole();
    if (wait.windowClosesWithGame()) {
        // A key pressed before the window asks for one does not close it unread; one
        // pressed the moment it asks does.
        ::FlushConsoleInputBuffer(::GetStdHandle(STD_INPUT_HANDLE));
    }
    wait.hold(std::cerr, [] { _getch(); });
}

// One column short of the window, as the game's own text: a line that fills the console
// would be followed by an empty one.
int standardOutputWidth() {
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (::GetConsoleScreenBufferInfo(::GetStdHandle(STD_OUTPUT_HANDLE), &screen) == 0) {
        return 0;
    }
    return screen.srWindow.Right - screen.srWindow.Left;
}

std::string_view dataHomeFolderName() {
    return "%APPDATA%\\angelseal";
}
