#include <gtest/gtest.h>

#include "console/music_factory.h"

#ifdef ANGELSEAL_HAVE_SDL_MIXER
#include "console/looping_music_player.h"
#endif

namespace {

TEST(MusicFactory, SilentWhenMusicIsNotWanted) {
    const auto player = makeMusicPlayer(false);
    EXPECT_NE(dynamic_cast<SilentMusicPlayer*>(player.get()), nullptr);
}

// Making the player opens no audio device, so this holds on machines without sound.
TEST(MusicFactory, RealMusicWhenBuiltWithSdl) {
    const auto player = makeMusicPlayer(true);
#ifdef ANGELSEAL_HAVE_SDL_MIXER
    EXPECT_NE(dynamic_cast<LoopingMusicPlayer*>(player.get()), nullptr);
#else
    EXPECT_NE(dynamic_cast<SilentMusicPlayer*>(player.get()), nullptr);
#endif
}

} // namespace
