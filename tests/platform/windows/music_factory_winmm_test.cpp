/*
 * Checks that makeMusicPlayer, called with true, returns a player whose dynamic type is
 * SoundServicePlayer.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/windows/sound_service_player.h"

namespace {

TEST(MusicFactory, WindowsHandsTheMusicToItsSoundCall) {
    const auto player = makeMusicPlayer(true);
    EXPECT_NE(dynamic_cast<SoundServicePlayer*>(player.get()), nullptr);
}

} // namespace
