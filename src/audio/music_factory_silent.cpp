#include "audio/music_factory.h"

// Built when there is no sound library: the game plays in silence.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool) {
    return std::make_unique<SilentMusicPlayer>();
}
