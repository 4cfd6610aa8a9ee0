/*
 * Picks the music player: when built with SDL_mixer and enabled, a looping player given the
 * build's and the installed music directories; otherwise a silent one.
 */
#include "console/music_factory.h"

#ifdef ANGELSEAL_HAVE_SDL_MIXER
#include "console/looping_music_player.h"
#include "console/sdl_music_output.h"
#endif

std::unique_ptr<MusicPlayer> makeMusicPlayer([[maybe_unused]] bool enabled) {
#ifdef ANGELSEAL_HAVE_SDL_MIXER
    if (enabled) {
        return std::make_unique<LoopingMusicPlayer>(std::make_unique<SdlMusicOutput>(
            std::vector<std::string>{ANGELSEAL_BUILD_MUSIC_DIR, ANGELSEAL_INSTALLED_MUSIC_DIR}));
    }
#endif
    return std::make_unique<SilentMusicPlayer>();
}
