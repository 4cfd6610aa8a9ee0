// The built game against the worst a keyboard or a pipe can send: each case must end
// as the rules say, with the game still in one piece. A case that hangs (a quadratic
// scan, a spin) is stopped by the test runner's time limit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/hero_builder.h"
#include "support/run_binary.h"
#include "support/saved_hero.h"
#include "support/temp_dir.h"
#include "support/text_search.h"

namespace {

using ::testing::HasSubstr;

const std::string kMillion(1'000'000, 'x');
const std::string kMillionDigits(1'000'000, '9');
const std::string kNotValid = "Not a valid input.  Try again\n";

// Every case answers the main menu once and then quits.
TEST(InputLimits, AbsurdAnswersAtTheMainMenuAreRefusedOnce) {
    struct Case {
        const char* what;
        std::string answer;
    };
    const Case cases[] = {
        {"a million letters", kMillion},
        {"a million digits", kMillionDigits},
        {"beyond the int range", "2147483648"},
        {"below the int range", "-2147483649"},
        {"binary bytes", std::string("\0\xff\x1b[A\x7f\x01", 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        startWithSavedHero(dir);
        const BinaryRun run = runGame(dir, c.answer + "\n0\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr("Thank you for playing the game"));
        EXPECT_EQ(countOf(run.out, kNotValid), 1);
    }
}

TEST(InputLimits, AMillionCharactersAtTheInnsQuestion) {
    TempDir dir;
    startWithSavedHero(dir);
    // The inn's yes/no sent a million letters, then answered no.
    const BinaryRun run = runGame(dir, "3\n" + kMillion + "\n2\n0\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countOf(run.out, "Not a valid input. "), 1);
}

TEST(InputLimits, AwkwardNamesSurviveSavingAndLoading) {
    struct Case {
        const char* what;
        std::string name;
        // On screen, control characters show in caret form and a byte that is no UTF-8 as
        // U+FFFD; the file keeps the bytes.
        std::string shown;
    };
    const Case cases[] = {
        {"the longest name", std::string(100, 'N'), std::string(100, 'N')},
        {"binary bytes", std::string("\t\x1b[31m\xff\x01 \"\\\x7f", 11),
         "^I^[[31m\xef\xbf\xbd^A \"\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        startWithSavedHero(dir);
        const BinaryRun first = runGame(dir, "5\n" + c.name + "\n0\n");
        ASSERT_EQ(first.status, 0) << first.err;
        const BinaryRun second = runGame(dir, "0\n");
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_THAT(second.out, HasSubstr("Character -" + c.shown + "- loaded succesfully!"));
    }
}

// A name of a hundred thousand blanks, as a save (or the save a replay starts from) may
// hold one, in the screen-reader mode: every line that shows it is said, and the game
// goes on.
TEST(InputLimits, AHundredThousandBlankNameInTheScreenReaderMode) {
    TempDir dir;
    writeWholeFile(dir.file("characters.txt"),
                   saveBlock({.name = '"' + std::string(100'000, ' ') + '"'}));
    const BinaryRun run = runGame(dir, "4\n1\n3\n0\n", "--no-music --screen-reader");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string blanks(100'000, ' ');
    EXPECT_THAT(run.out, HasSubstr("Character " + blanks + " loaded successfully.\n"));
    EXPECT_THAT(run.out, HasSubstr("\nMain menu, 0 to 8. " + blanks + ".\n"));
    EXPECT_THAT(run.out, HasSubstr("\n" + blanks + ", level 1, exp 0 of 100"));
    EXPECT_THAT(run.out, HasSubstr("Thank you for playing the game"));
}

// The last answer without its line end still counts; the next read finds the end.
TEST(InputLimits, InputEndingMidLineStopsCleanly) {
    const struct {
        const char* what;
        std::string input;
        int status;
    } cases[] = {
        {"in a new hero's name", "5\nBo", 1},
        {"in a menu answer", "3", 1},
        {"in a quit", "0", 0},
        {"in a number's middle", "12", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        startWithSavedHero(dir);
        const BinaryRun run = runGame(dir, c.input);
        EXPECT_EQ(run.status, c.status) << run.out;
        if (c.status == 1) {
            EXPECT_THAT(run.err, HasSubstr("Input ended"));
        }
    }
}

} // namespace
