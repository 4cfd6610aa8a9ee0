#include "platform/platform.h"
#include "music/looping_music_player.h"
#include "platform/posix/sdl_music_output.h"
#include "platform/posix/terminal_console.h"

// Built where SDL2_mixer may be installed: the game's music plays through it when it is.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool enabled) {
    if (!enabled) {
        return std::make_unique<SilentMusicPlayer>();
    }
    return std::make_unique<LoopingMusicPlayer>(std::make_unique<SdlMusicOutput>(
        MusicFileLookup({ANGELSEAL_BUILD_MUSIC_DIR, ANGELSEAL_INSTALLED_MUSIC_DIR})));
}

std::unique_ptr<Console> makePlatformConsole() {
    return std::make_unique<TerminalConsole>();
}
