#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_binary.h"

namespace {

std::size_t filesIn(const TempDir& dir) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++count;
    }
    return count;
}

TEST(Binary, FirstRunThenQuit) {
    TempDir dir;
    const BinaryRun run = runGame(dir, "Ann\n0\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("~1~ The story begins"), std::string::npos);
    EXPECT_NE(run.out.find("-- Current Character: Ann (Num): 1 / 1 --"), std::string::npos);
    EXPECT_NE(run.out.find("Thank you for playing the game"), std::string::npos);
    // Piped output carries no terminal escapes.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "characters.txt"));
    EXPECT_EQ(filesIn(dir), 1U);
    EXPECT_EQ(run.err, "");
}

TEST(Binary, EndOfInputStopsWithoutWriting) {
    TempDir dir;
    const BinaryRun run = runGame(dir, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Input ended"), std::string::npos);
    EXPECT_EQ(filesIn(dir), 0U);
}

TEST(Binary, CommandLine) {
    TempDir dir;
    EXPECT_EQ(runGame(dir, "", "--bogus").status, 2);
    EXPECT_EQ(runGame(dir, "", "--seed").status, 2);
    EXPECT_EQ(runGame(dir, "", "--seed x1").status, 2);
    const BinaryRun help = runGame(dir, "", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--seed N"), std::string::npos);
    EXPECT_EQ(runGame(dir, "", "--version").status, 0);
    EXPECT_EQ(filesIn(dir), 0U);
}

} // namespace
