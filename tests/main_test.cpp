#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_binary.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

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
    EXPECT_THAT(run.out, HasSubstr("~1~ The story begins"));
    EXPECT_THAT(run.out, HasSubstr("-- Current Character: Ann (Num): 1 / 1 --"));
    EXPECT_THAT(run.out, HasSubstr("Thank you for playing the game"));
    // Piped output carries no terminal escapes.
    EXPECT_THAT(run.out, Not(HasSubstr("\x1b")));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "characters.txt"));
    EXPECT_EQ(filesIn(dir), 1U);
    EXPECT_EQ(run.err, "");
}

TEST(Binary, EndOfInputStopsWithoutWriting) {
    TempDir dir;
    const BinaryRun run = runGame(dir, "");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("Input ended"));
    EXPECT_EQ(filesIn(dir), 0U);
}

TEST(Binary, CommandLine) {
    TempDir dir;
    EXPECT_EQ(runGame(dir, "", "--bogus").status, 2);
    EXPECT_EQ(runGame(dir, "", "--seed").status, 2);
    EXPECT_EQ(runGame(dir, "", "--seed x1").status, 2);
    const BinaryRun help = runGame(dir, "", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("--seed N"));
    EXPECT_EQ(runGame(dir, "", "--version").status, 0);
    EXPECT_EQ(filesIn(dir), 0U);
}

} // namespace
