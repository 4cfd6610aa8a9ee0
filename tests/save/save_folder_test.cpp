/*
 * Tests SaveFolder, which picks and enters the folder for save files. inDataHome builds the folder
 * from XDG_DATA_HOME, HOME and, if given, the platform's application-data folder. It uses only
 * absolute values and returns nullopt when none is usable. enter creates the folders along a path
 * and changes the current directory into it. It returns nullopt on success, or a one-line refusal.
 * The enter tests run inside a fresh temporary directory entered with InFolder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "save/save_folder.h"
#include "support/in_folder.h"
#include "support/temp_dir.h"

namespace {

// An absolute XDG_DATA_HOME wins, even with an unusable HOME. Otherwise an absolute HOME gives
// HOME/.local/share. Unset, empty and relative values are all skipped, and nullopt comes back when
// nothing is left.
TEST(SaveFolder, DataHomeIsXdgsOrTheHomesLocalShare) {
    // Absolute on every platform (a drive letter on Windows).
    const std::string data = std::filesystem::temp_directory_path().string();
    // The folder need not exist; only the path is built.
    const std::string home = (std::filesystem::temp_directory_path() / "ann").string();
    const std::filesystem::path local = std::filesystem::path(home) / ".local" / "share";
    const struct {
        const char* xdgDataHome;
        const char* home;
        std::optional<std::filesystem::path> folder;
    } cases[] = {
        {data.c_str(), home.c_str(), std::filesystem::path(data) / "angelseal"},
        {nullptr, home.c_str(), local / "angelseal"},
        {"", home.c_str(), local / "angelseal"},
        // A relative XDG_DATA_HOME is not to be used.
        {"data", home.c_str(), local / "angelseal"},
        {data.c_str(), nullptr, std::filesystem::path(data) / "angelseal"},
        {nullptr, nullptr, std::nullopt},
        {"data", "", std::nullopt},
        // Nor a relative HOME: the save would land under whatever folder the game is
        // started in.
        {nullptr, "ann", std::nullopt},
        {"data", "ann", std::nullopt},
        {data.c_str(), "ann", std::filesystem::path(data) / "angelseal"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(std::string(expected.xdgDataHome ? expected.xdgDataHome : "(unset)") + ", " +
                     (expected.home ? expected.home : "(unset)"));
        EXPECT_EQ(SaveFolder::inDataHome(expected.xdgDataHome, expected.home), expected.folder);
    }
}

// Where the platform has a folder of its own for application data (%APPDATA% on
// Windows), it stands in for ~/.local/share when XDG_DATA_HOME does not say.
TEST(SaveFolder, ThePlatformsDataFolderComesAfterXdgs) {
    // With a third argument: an absolute XDG_DATA_HOME still comes first, then an absolute
    // application-data folder, then HOME's .local/share; a relative application-data folder is
    // skipped like the others.
    const std::filesystem::path data = std::filesystem::temp_directory_path();
    const std::string dataText = data.string();
    const std::filesystem::path roaming = data / "Roaming";
    const std::string home = (data / "ann").string();
    const struct {
        const char* xdgDataHome;
        const char* home;
        std::optional<std::filesystem::path> applicationData;
        std::optional<std::filesystem::path> folder;
    } cases[] = {
        {nullptr, home.c_str(), roaming, roaming / "angelseal"},
        {nullptr, nullptr, roaming, roaming / "angelseal"},
        {"", nullptr, roaming, roaming / "angelseal"},
        {"data", nullptr, roaming, roaming / "angelseal"},
        {dataText.c_str(), home.c_str(), roaming, data / "angelseal"},
        // A relative one is not to be used either.
        {nullptr, home.c_str(), std::filesystem::path("Roaming"),
         std::filesystem::path(home) / ".local" / "share" / "angelseal"},
        {nullptr, nullptr, std::filesystem::path("Roaming"), std::nullopt},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(std::string(expected.xdgDataHome ? expected.xdgDataHome : "(unset)") + ", " +
                     (expected.applicationData ? expected.applicationData->string() : "(none)"));
        EXPECT_EQ(
            SaveFolder::inDataHome(expected.xdgDataHome, expected.home, expected.applicationData),
            expected.folder);
    }
}

TEST(SaveFolder, EnterCreatesTheMissingFoldersAndPlaysThere) {
    TempDir dir;
    InFolder here(dir.path());
    // Both missing levels are created below the current directory, which then becomes saves/deep.
    EXPECT_EQ(SaveFolder::enter(std::filesystem::path("saves") / "deep"), std::nullopt);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(),
                                            dir.path() / "saves" / "deep"));
}

TEST(SaveFolder, EnterCreatesTheMissingFoldersOfAnAbsolutePath) {
    TempDir dir;
    InFolder here(dir.path());
    const std::filesystem::path folder =
        std::filesystem::absolute(dir.path()) / "data" / "angelseal";
    EXPECT_EQ(SaveFolder::enter(folder), std::nullopt);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder));
}

TEST(SaveFolder, EnterSaysWhyAFolderCannotBeUsed) {
    TempDir dir;
    InFolder here(dir.path());
    std::ofstream(dir.path() / "plain") << "not a folder";
    // A plain file cannot be entered, nor used as a parent; after each refusal the current
    // directory is unchanged.
    EXPECT_NE(SaveFolder::enter("plain"), std::nullopt);
    EXPECT_NE(SaveFolder::enter(std::filesystem::path("plain") / "below"), std::nullopt);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), dir.path()));
}

// The refusal is the whole line the player reads, naming the folder.
TEST(SaveFolder, EnterRefusesInOneLine) {
    TempDir dir;
    InFolder here(dir.path());
    std::ofstream(dir.path() / "plain") << "not a folder";
    const auto refused = SaveFolder::enter(std::filesystem::path("plain") / "below");
    ASSERT_NE(refused, std::nullopt);
    EXPECT_THAT(*refused, testing::StartsWith("angelseal: the save folder \""));
    EXPECT_EQ(refused->find('\n'), std::string::npos);
    // An empty path is refused as well.
    EXPECT_NE(SaveFolder::enter(""), std::nullopt);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), dir.path()));
}

// A folder that cannot be used in the end leaves behind none of the folders made on the
// way to it.
TEST(SaveFolder, EnterLeavesNothingMadeWhenItFails) {
    TempDir dir;
    InFolder here(dir.path());
    std::ofstream(dir.path() / "plain") << "not a folder";
    // Going through made/deeper and back up creates both folders before plain/below fails; enter
    // must remove them again.
    EXPECT_NE(SaveFolder::enter(std::filesystem::path("made") / "deeper" / ".." / ".." / "plain" /
                                "below"),
              std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "made"));
    // A 300-character component, longer than common file systems allow in one name, fails after
    // made has been created.
    EXPECT_NE(SaveFolder::enter(std::filesystem::path("made") / std::string(300, 'x')),
              std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "made"));
}

} // namespace
