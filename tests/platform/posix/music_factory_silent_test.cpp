/*
 * Without a sound library in the build, wanting music still yields the silent player.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

TEST(MusicFactory, SilentWhenBuiltWithoutASoundLibrary) {
    const auto player = makeMusicPlayer(true);
    EXPECT_NE(dynamic_cast<SilentMusicPlayer*>(player.get()), nullptr);
}

} // namespace
