/*
 * Checks musicFoldersOfProgram, which maps an executable's path to the folders where its music may
 * lie. Each install layout must list its music folder somewhere, the folder beside the program
 * must come first, and an empty path gives no folders.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "music/music_folders.h"

namespace {

using ::testing::Contains;
using Path = std::filesystem::path;

struct Layout {
    const char* name;
    Path program;
    Path musicFolder;
};

// Where each way of installing the game puts its executable and its music.
const Layout kLayouts[] = {
    {"the build tree", "/home/me/angelseal/build/release/angelseal",
     "/home/me/angelseal/build/release/music"},
    {"an install to a prefix", "/home/me/.local/bin/angelseal",
     "/home/me/.local/share/angelseal/music"},
    {"a copy of an installed tree", "/mnt/stick/games/bin/angelseal",
     "/mnt/stick/games/share/angelseal/music"},
    {"the Debian package", "/usr/games/angelseal", "/usr/share/games/angelseal/music"},
    {"the unpacked Windows zip", "/downloads/angelseal-1.0.0-windows/angelseal.exe",
     "/downloads/angelseal-1.0.0-windows/music"},
};

TEST(MusicFolders, EachLayoutFindsItsMusicBesideTheProgram) {
    // Contains checks presence only, so where a layout's folder sits in the list, beyond the first
    // place, is left free.
    for (const auto& layout : kLayouts) {
        EXPECT_THAT(musicFoldersOfProgram(layout.program), Contains(layout.musicFolder))
            << layout.name;
    }
}

TEST(MusicFolders, TheFolderBesideTheProgramComesFirst) {
    const auto folders = musicFoldersOfProgram("/opt/angelseal/bin/angelseal");
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), Path("/opt/angelseal/bin/music"));
}

TEST(MusicFolders, AnUnknownProgramHasNoFolders) {
    EXPECT_TRUE(musicFoldersOfProgram(Path()).empty());
}

} // namespace
