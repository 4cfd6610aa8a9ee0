#include "platform/platform.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "music/looping_music_player.h"
#include "music/music_folders.h"
#include "platform/posix/sdl_music_output.h"
#include "platform/posix/terminal_console.h"

namespace {

// The game's own executable, as the kernel started it (Linux names it in /proc), so
// that the music is found beside it wherever the game was installed or copied to.
std::filesystem::path theProgram() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : program;
}

} // namespace

// Built where SDL2_mixer may be installed: the game's music plays through it when it is.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool enabled) {
    if (!enabled) {
        return std::make_unique<SilentMusicPlayer>();
    }
    return std::make_unique<LoopingMusicPlayer>(
        std::make_unique<SdlMusicOutput>(MusicFileLookup(musicFoldersOfProgram(theProgram()))));
}

std::unique_ptr<Console> makePlatformConsole() {
    return std::make_unique<TerminalConsole>();
}

// A terminal or a page stays when the game ends, and its last message with it.
void keepLastMessageReadable() {}

int standardOutputWidth() {
    struct winsize size {};
    if (::isatty(STDOUT_FILENO) != 1 || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    return size.ws_col;
}

std::string_view dataHomeFolderName() {
    return "$XDG_DATA_HOME/angelseal";
}
