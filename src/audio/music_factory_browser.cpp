#include "audio/browser_music_output.h"
#include "audio/looping_music_player.h"
#include "audio/music_factory.h"

// In the browser the page plays the music; the player keeps the game's rules over it.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool enabled) {
    if (!enabled) {
        return std::make_unique<SilentMusicPlayer>();
    }
    return std::make_unique<LoopingMusicPlayer>(std::make_unique<BrowserMusicOutput>());
}
