#include "audio/looping_music_player.h"
#include "audio/music_factory.h"
#include "audio/sdl_music_output.h"

// Built where SDL2_mixer may be installed: the game's music plays through it when it is.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool enabled) {
    if (!enabled) {
        return std::make_unique<SilentMusicPlayer>();
    }
    return std::make_unique<LoopingMusicPlayer>(std::make_unique<SdlMusicOutput>(
        std::vector<std::string>{ANGELSEAL_BUILD_MUSIC_DIR, ANGELSEAL_INSTALLED_MUSIC_DIR}));
}
