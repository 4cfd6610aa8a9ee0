/*
 * Drives the three validated readers and readCheckedNumber over a RecordingConsole that holds the
 * typed text, then checks both the value returned and the console's whole output. A reader writes
 * its screen and a prompt, reads one line, and on a rejection writes the retry text before showing
 * the screen again, so each test counts those writes. End of input with no acceptable line must
 * throw InputEnded. The menu text helpers are checked for their exact formats.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/input.h"
#include "console/input_ended.h"
#include "console/menu_text.h"
#include "support/recording_console.h"
#include "support/text_search.h"

namespace {

const std::string kRetry = "[cls]Not a valid input.  Try again\n[pause][cls]\n";

// Names the reader that run calls, so one table covers all three.
enum class Routine { Choice, FromOne, ItemIndex };

struct ReadCase {
    Routine routine;
    int bound;
    std::string typed;
    int expected;
    int rejections;
};

// Calls the chosen reader; the last return is reached only if routine holds no enumerator.
int run(Routine routine, RecordingConsole& console, int bound, const std::string& screen) {
    switch (routine) {
    case Routine::Choice:
        return readChoice(console, bound, screen);
    case Routine::FromOne:
        return readChoiceFromOne(console, bound, screen);
    case Routine::ItemIndex:
        return readItemIndexOrCancel(console, bound, screen);
    }
    return 0;
}

TEST(ValidatedInput, AcceptsOnlyItsRange) {
    // Traced: with bound 9, the inputs 10, -1 and x are each rejected before 4 is taken, giving
    // three retries. A bound of 0 takes only 0. Blank lines and surrounding spaces cost no retry,
    // and a number too long for an int costs one. FromOne rejects 0, and ItemIndex takes -1 but
    // rejects -2 and 5.
    const ReadCase cases[] = {
        {Routine::Choice, 9, "9\n", 9, 0},
        {Routine::Choice, 9, "10\n-1\nx\n4\n", 4, 3},
        {Routine::Choice, 0, "1\n0\n", 0, 1},
        {Routine::Choice, 9, "   5   \n", 5, 0},
        {Routine::Choice, 9, "\n\n\n3\n", 3, 0},
        {Routine::Choice, 9, "99999999999999999999\n2\n", 2, 1},
        {Routine::FromOne, 2, "0\n1\n", 1, 1},
        {Routine::FromOne, 2, "2\n", 2, 0},
        {Routine::ItemIndex, 4, "-1\n", -1, 0},
        {Routine::ItemIndex, 4, "-2\n5\n4\n", 4, 2},
    };
    for (const auto& c : cases) {
        RecordingConsole console(c.typed);
        const int value = run(c.routine, console, c.bound, "Screen\n");
        EXPECT_EQ(value, c.expected) << c.typed;
        EXPECT_EQ(countOf(console.output(), kRetry), c.rejections) << c.typed;
        // The screen is shown once before the first read and once more after each retry.
        EXPECT_EQ(countOf(console.output(), "Screen\n"), c.rejections + 1) << c.typed;
    }
}

TEST(ValidatedInput, RetryShowsEmptyLineThenScreenAndPrompt) {
    RecordingConsole console("x\n2\n");
    readChoice(console, 9, "Menu\n");
    EXPECT_EQ(console.output(), "Menu\n - Choice: " + kRetry + "Menu\n - Choice: ");

    RecordingConsole items("7\n-1\n");
    readItemIndexOrCancel(items, 3, "");
    EXPECT_EQ(items.output(), " - Item Index: " + kRetry + " - Item Index: ");
}

TEST(ValidatedInput, DiscardsTheRestOfTheLine) {
    // The first read takes 7 and drops "abc 8", so the second read gets 3, not 8.
    RecordingConsole console("7abc 8\n3\n");
    const int first = readChoice(console, 9, "");
    const int second = readChoice(console, 9, "");
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 3);
}

TEST(ValidatedInput, EndOfInputEndsTheGame) {
    // Each input ends before any acceptable line, so the reader must throw; a last line with no
    // newline still counts as an answer.
    for (const std::string typed : {"", "x\n", "12\n", "  \n"}) {
        RecordingConsole console(typed);
        EXPECT_THROW(readChoice(console, 9, ""), InputEnded) << typed;
    }
    RecordingConsole lastLine("4");
    EXPECT_EQ(readChoice(lastLine, 9, ""), 4);
}

TEST(CheckedNumber, RepeatsItsQuestionWithoutClearing) {
    RecordingConsole console("3\nx\n2 trailing\n9\n");
    EXPECT_EQ(readCheckedNumber(
                  console, {1, 2}, [](int v) { return v == 1 || v == 2; }, "Q: "),
              2);
    EXPECT_EQ(console.output(),
              "Not a valid input.  Try again\nQ: Not a valid input.  Try again\nQ: \n");
    EXPECT_EQ(readCheckedNumber(
                  console, {0, 9}, [](int) { return true; }, "Q: "),
              9);
}

TEST(MenuText, FormatsLines) {
    EXPECT_EQ(optionLine(3, "Rest"), "- (3) Rest\n");
    EXPECT_EQ(titleLine("Main Menu"), "~~~ Main Menu ~~~ \n\n");
    EXPECT_EQ(separatorLine(30, '-'), std::string(30, '-') + "\n\n");
}

} // namespace
