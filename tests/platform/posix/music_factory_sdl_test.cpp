#include <gtest/gtest.h>

#include "music/looping_music_player.h"
#include "platform/platform.h"

namespace {

// Making the player opens no audio device, so this holds on machines without sound.
TEST(MusicFactory, RealMusicWhenBuiltWithSdl) {
    const auto player = makeMusicPlayer(true);
    EXPECT_NE(dynamic_cast<LoopingMusicPlayer*>(player.get()), nullptr);
}

} // namespace
