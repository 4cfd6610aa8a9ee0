/*
 * Runs the built game as its own process through runGame, with scripted standard input and a
 * string of arguments, and judges it by exit status, standard output, standard error and the
 * entries left in a fresh TempDir. Most command-line answers come from one table played by a
 * parameterized suite, each expecting a single line and no files made. The remaining tests cover a
 * first run, end of input, --save-dir and the layout of --help.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/run_binary.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Counts only the entries directly in the folder, without descending, so a save at
// saves/deep/characters.txt counts as one entry, the folder saves.
std::size_t filesIn(const TempDir& dir) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++count;
    }
    return count;
}

// With no newline, find gives npos and substr keeps the whole text; empty text gives an empty
// line.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(Binary, FirstRunThenQuit) {
    TempDir dir;
    // A name for the first hero, then 0, which the checks below expect to end the game with its
    // thanks.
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

// The message says whether anything of this run was saved.
TEST(Binary, EndOfInputSaysWhatWasSaved) {
    TempDir dir;
    const BinaryRun nothing = runGame(dir, "");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err, "\nInput ended; the game stopped without saving.\n");
    EXPECT_EQ(filesIn(dir), 0U);

    // The runs share one folder, so each starts from what the one before left; this one stops
    // after a hero was named, and its message differs from that of the empty run.
    const BinaryRun firstHero = runGame(dir, "Ann\n");
    EXPECT_EQ(firstHero.status, 1);
    EXPECT_EQ(firstHero.err, "\nInput ended; the game stopped here. Nothing was saved since "
                             "your last save.\n");

    const BinaryRun resumed = runGame(dir, "3\n");
    EXPECT_EQ(resumed.status, 1);
    EXPECT_EQ(resumed.err, "\nInput ended; the game stopped without saving.\n");
}

struct CommandLineCase {
    const char* arguments;
    int status;
    // The first line of standard output when the status is 0, of standard error otherwise.
    const char* firstLine;
};

// Googletest finds this overload by argument-dependent lookup and uses it to name each case in
// test output by its arguments, instead of dumping the struct's bytes.
void PrintTo(const CommandLineCase& commandLine, std::ostream* out) {
    *out << '"' << commandLine.arguments << '"';
}

// The quoting in an argument string is undone before the game sees it: --save-dir "" reaches it as
// an empty folder name, as its refusal shows. Seeds span 0 to 4294967295, the largest 32-bit
// unsigned value, so 4294967296 is the first one refused.
const CommandLineCase kCommandLines[] = {
    {"--help", 0, "Angel Seal, a role-playing game for the terminal."},
    {"-h", 0, "Angel Seal, a role-playing game for the terminal."},
    {"--version", 0, "angelseal " ANGELSEAL_VERSION},
    {"-V", 0, "angelseal " ANGELSEAL_VERSION},
    {"--seed=5 --no-music --version", 0, "angelseal " ANGELSEAL_VERSION},
    {"--seed 4294967295 -V", 0, "angelseal " ANGELSEAL_VERSION},
    {"--bogus", 2,
     "angelseal: The following argument was not expected: --bogus (angelseal --help shows the "
     "options)"},
    {"extra", 2,
     "angelseal: The following argument was not expected: extra (angelseal --help shows the "
     "options)"},
    {"--seed", 2, "angelseal: --seed: 1 required N missing (angelseal --help shows the options)"},
    {"--seed x1", 2,
     "angelseal: --seed: a seed is a whole number from 0 to 4294967295, not \"x1\" (angelseal "
     "--help shows the options)"},
    {"--seed=-5", 2,
     "angelseal: --seed: a seed is a whole number from 0 to 4294967295, not \"-5\" (angelseal "
     "--help shows the options)"},
    {"--seed 4294967296", 2,
     "angelseal: --seed: a seed is a whole number from 0 to 4294967295, not \"4294967296\" "
     "(angelseal --help shows the options)"},
    {"--no-music=yes", 2,
     "angelseal: no-music was given a disallowed flag override (angelseal --help shows the "
     "options)"},
    {"--save-dir", 2,
     "angelseal: --save-dir: 1 required DIR missing (angelseal --help shows the options)"},
    {"--save-dir \"\"", 2,
     "angelseal: --save-dir: the save is kept in a folder: name one (angelseal --help shows the "
     "options)"},
    {"--save-dir saves --replay game.replay", 2,
     "angelseal: --replay excludes --save-dir (angelseal --help shows the options)"},
    {"--save-dir saves --save-dir-xdg", 2,
     "angelseal: --save-dir excludes --save-dir-xdg (angelseal --help shows the options)"},
};

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersWithAStatusAndALine) {
    const CommandLineCase& expected = GetParam();
    TempDir dir;
    const BinaryRun run = runGame(dir, "", expected.arguments);
    EXPECT_EQ(run.status, expected.status);
    // A success answers on standard output and a refusal on standard error, so the line is looked
    // for in the stream the status points to.
    EXPECT_EQ(firstLine(expected.status == 0 ? run.out : run.err), expected.firstLine);
    // A refusal is one line, and nothing of the game starts.
    EXPECT_EQ(run.err.find('\n'), run.err.empty() ? std::string::npos : run.err.size() - 1);
    EXPECT_EQ(filesIn(dir), 0U);
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, testing::ValuesIn(kCommandLines));

TEST(Binary, HelpEndsWithHowToPlay) {
    TempDir dir;
    const BinaryRun help = runGame(dir, "", "--help");
    EXPECT_THAT(help.out, HasSubstr("--seed N"));
    EXPECT_THAT(help.out, HasSubstr("--no-music"));
    EXPECT_THAT(help.out, HasSubstr("How to play:\n"));
    EXPECT_THAT(help.out, HasSubstr("characters.txt"));
}

// --save-dir keeps the save in the folder it names, made when missing; a folder that
// cannot be used stops the start with one line.
TEST(Binary, SaveDirKeepsTheSaveThere) {
    TempDir dir;
    const BinaryRun run = runGame(dir, "Ann\n0\n", "--no-music --save-dir saves/deep");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "saves" / "deep" / "characters.txt"));
    // One entry, the folder saves: both levels were made and nothing else.
    EXPECT_EQ(filesIn(dir), 1U);

    // A plain file where a folder is needed makes plain/deep impossible to create.
    writeWholeFile(dir.file("plain"), "not a folder");
    const BinaryRun refused = runGame(dir, "Ann\n0\n", "--no-music --save-dir plain/deep");
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.err,
                testing::StartsWith("angelseal: the save folder \"plain/deep\" cannot be used ("));
    EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1);
    // Two entries, saves and plain: the refused run made nothing.
    EXPECT_EQ(filesIn(dir), 2U);
}

// Each option on a line of its own, its words starting in one column, within 80 columns.
TEST(Binary, HelpShowsOneOptionALine) {
    TempDir dir;
    const BinaryRun help = runGame(dir, "", "--help");
    // Skips the heading; 9 is the length of "Options:" with its newline, so the stream starts at
    // the first option line, and the block ends at the first empty line.
    std::istringstream text(help.out.substr(help.out.find("Options:\n") + 9));
    std::size_t options = 0;
    for (std::string line; std::getline(text, line) && !line.empty(); ++options) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.rfind("  -", 0), 0U);
        EXPECT_LE(line.size(), 80U);
        // Asserted before indexing, so a short line ends the test instead of reading past its end
        // at column 24.
        ASSERT_GT(line.size(), 24U);
        // Columns 22 and 23, counting from 0, are spaces and column 24 is not: every description
        // begins in the same column, and each option's names fit before column 22.
        EXPECT_EQ(line.substr(22, 2), "  ");
        EXPECT_NE(line[24], ' ');
    }
    EXPECT_GE(options, 7U);
}

} // namespace
