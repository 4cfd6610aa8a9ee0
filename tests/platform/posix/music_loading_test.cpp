#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/posix/sdl_mixer_library.h"
#include "save/save_file.h"
#include "support/hero_builder.h"
#include "support/run_binary.h"
#include "support/saved_environment.h"

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Every shared library the system's loader opened while the game resumed a one-hero
// save and quit, from the loader's own trace.
std::string librariesOpenedBy(const std::string& arguments) {
    TempDir dir;
    EXPECT_FALSE(SaveFile(dir.file("characters.txt")).save({makeHero()}));
    SavedEnvironment environment;
    environment.set("LD_DEBUG", "files");
    environment.set("LD_DEBUG_OUTPUT", dir.file("loader"));
    // Music on a machine without speakers: SDL's driver that plays to nowhere.
    environment.set("SDL_AUDIODRIVER", "dummy");
    const BinaryRun run = runGame(dir, "0\n", arguments);
    environment.restore();
    EXPECT_EQ(run.status, 0) << run.err;
    std::string opened;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename().string().rfind("loader.", 0) == 0) {
            opened += readWholeFile(entry.path().string());
        }
    }
    return opened;
}

TEST(MusicLoading, WithoutMusicTheSoundLibraryIsNeverLoaded) {
    EXPECT_THAT(librariesOpenedBy("--no-music"),
                AllOf(HasSubstr("libc.so"), Not(HasSubstr("libSDL2"))));
}

TEST(MusicLoading, WithMusicTheSoundLibraryIsLoadedWhenInstalled) {
    if (!SdlMixerLibrary::load(SdlMixerLibrary::defaultNames())) {
        GTEST_SKIP() << "SDL2_mixer is not installed: the game plays in silence";
    }
    EXPECT_THAT(librariesOpenedBy(""), HasSubstr("libSDL2_mixer-2.0.so.0"));
}

} // namespace
