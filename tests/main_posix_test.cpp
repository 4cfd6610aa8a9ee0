#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_binary.h"

// The game's command-line behaviour where only POSIX shells and devices can show it.
namespace {

// Standard output that cannot be written (a full device, a closed descriptor, a pipe
// whose reader has gone) ends the game with status 1 and one line naming why.
TEST(Binary, OutputThatCannotBeWrittenEndsWithStatusOne) {
    const struct {
        const char* redirection;
        const char* reason;
    } outputs[] = {
        {"> /dev/full", "No space left on device"},
        {">&-", "Bad file descriptor"},
        {"| head -c 10 > /dev/null", "Broken pipe"},
    };
    for (const auto& output : outputs) {
        TempDir dir;
        const std::string errPath = (dir.path() / "err").string();
        const std::string statusPath = (dir.path() / "status").string();
        const std::string command = "cd '" + dir.path().string() +
                                    "' && { printf 'Ann\\n6\\n0\\n' | '" +
                                    ANGELSEAL_BINARY "' --no-music 2> '" + errPath +
                                    "'; echo $? > '" + statusPath + "'; } " + output.redirection;
        ASSERT_EQ(std::system(command.c_str()), 0) << output.redirection;
        EXPECT_EQ(readWholeFile(statusPath), "1\n") << output.redirection;
        EXPECT_EQ(readWholeFile(errPath),
                  std::string("angelseal: the game's output could not be written: ") +
                      output.reason + "\n");
    }
}

// The folders --save-dir makes are the player's alone.
TEST(Binary, SaveDirMakesFoldersForThePlayerAlone) {
    TempDir dir;
    ASSERT_EQ(runGame(dir, "Ann\n0\n", "--no-music --save-dir saves/deep").status, 0);
    for (const auto& folder : {dir.path() / "saves", dir.path() / "saves" / "deep"}) {
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
            << folder;
    }
}

} // namespace
