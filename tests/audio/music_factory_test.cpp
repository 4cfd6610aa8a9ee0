/*
 * Checks that asking the factory for no music gives back a silent player.
 */
#include <gtest/gtest.h>

#include "audio/music_factory.h"

namespace {

TEST(MusicFactory, SilentWhenMusicIsNotWanted) {
    const auto player = makeMusicPlayer(false);
    EXPECT_NE(dynamic_cast<SilentMusicPlayer*>(player.get()), nullptr);
}

} // namespace
