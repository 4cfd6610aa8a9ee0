#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

TEST(MusicFactory, SilentWhenMusicIsNotWanted) {
    const auto player = makeMusicPlayer(false);
    EXPECT_NE(dynamic_cast<SilentMusicPlayer*>(player.get()), nullptr);
}

} // namespace
