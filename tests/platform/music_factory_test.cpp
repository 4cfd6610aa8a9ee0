#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "platform/platform.h"
// The platform's own player (PlatformMusicPlayer), from the platform's test folder.
#include "platform_music_player.h"

namespace {

// The exact kind of player, not merely one derived from it. Making the player opens no
// audio device, so this holds on machines without sound.
TEST(MusicFactory, SilenceUnlessWantedThenThePlatformsPlayer) {
    const struct {
        bool wanted;
        std::type_index made;
    } cases[] = {
        {false, typeid(SilentMusicPlayer)},
        {true, typeid(PlatformMusicPlayer)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted ? "music wanted" : "--no-music");
        const auto player = makeMusicPlayer(c.wanted);
        const MusicPlayer& made = *player;
        EXPECT_EQ(std::type_index(typeid(made)), c.made) << typeid(made).name();
    }
}

} // namespace
