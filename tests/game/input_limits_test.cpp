// The built game against the worst a keyboard or a pipe can send: each case must end
// as the rules say, quickly, and with the game still in one piece.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "support/run_binary.h"
#include "support/temp_dir.h"
#include "support/text_search.h"

namespace {

using namespace std::chrono_literals;

// Well inside a second on this machine even with the sanitizers; the bound is loose
// so that only a pathological slowdown (a quadratic scan, a spin) fails it.
constexpr auto kQuickly = 5s;

struct TimedRun {
    BinaryRun run;
    std::chrono::steady_clock::duration took;
};

// A saved new hero, so each run starts at the main menu without the typed intro.
const std::string kSavedAnn = "Ann 0 100 1 0 5 10 6 5 35 14 0 -1 Empty 0 -1 0 0 0 0 "
                              "-1 Empty 0 -1 0 0 0 -1 -1 Empty 0 -1 0 0 0 -1 "
                              "-1 Empty 0 -1 0 0 0 -1 -1 Empty 0 -1 0 0 0 -1 \n\n\n";

void saveAnn(const TempDir& dir) {
    std::ofstream file(dir.file("characters.txt"), std::ios::binary);
    file << kSavedAnn;
}

TimedRun timedRun(const TempDir& dir, const std::string& input) {
    const auto start = std::chrono::steady_clock::now();
    BinaryRun run = runGame(dir, input);
    return {std::move(run), std::chrono::steady_clock::now() - start};
}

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
        TempDir dir;
        saveAnn(dir);
        const TimedRun timed = timedRun(dir, c.answer + "\n0\n");
        EXPECT_EQ(timed.run.status, 0) << c.what << "\n" << timed.run.err;
        EXPECT_LT(timed.took, kQuickly) << c.what;
        EXPECT_NE(timed.run.out.find("Thank you for playing the game"), std::string::npos)
            << c.what;
        EXPECT_EQ(countOf(timed.run.out, kNotValid), 1) << c.what;
    }
}

TEST(InputLimits, AMillionCharactersAtTheInnsQuestion) {
    TempDir dir;
    saveAnn(dir);
    // The inn's yes/no sent a million letters, then answered no.
    const TimedRun timed = timedRun(dir, "3\n" + kMillion + "\n2\n0\n");
    EXPECT_EQ(timed.run.status, 0) << timed.run.err;
    EXPECT_LT(timed.took, kQuickly);
    EXPECT_EQ(countOf(timed.run.out, "Not a valid input. "), 1);
}

TEST(InputLimits, ANameOfTenThousandCharactersSurvivesSavingAndLoading) {
    TempDir dir;
    saveAnn(dir);
    const std::string name(10'000, 'N');
    const TimedRun first = timedRun(dir, "5\n" + name + "\n0\n");
    ASSERT_EQ(first.run.status, 0) << first.run.err;
    EXPECT_LT(first.took, kQuickly);
    const TimedRun second = timedRun(dir, "0\n");
    EXPECT_EQ(second.run.status, 0) << second.run.err;
    EXPECT_NE(second.run.out.find("Character -" + name + "- loaded succesfully!"),
              std::string::npos);
}

TEST(InputLimits, ANameOfBinaryBytesSurvivesSavingAndLoading) {
    TempDir dir;
    saveAnn(dir);
    const std::string name("\t\x1b[31m\xff\x01 \"\\\x7f", 11);
    const TimedRun first = timedRun(dir, "5\n" + name + "\n0\n");
    ASSERT_EQ(first.run.status, 0) << first.run.err;
    const TimedRun second = timedRun(dir, "0\n");
    EXPECT_EQ(second.run.status, 0) << second.run.err;
    EXPECT_NE(second.run.out.find("Character -" + name + "- loaded succesfully!"),
              std::string::npos);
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
        TempDir dir;
        saveAnn(dir);
        const TimedRun timed = timedRun(dir, c.input);
        EXPECT_EQ(timed.run.status, c.status) << c.what << "\n" << timed.run.out;
        EXPECT_LT(timed.took, kQuickly) << c.what;
        if (c.status == 1) {
            EXPECT_NE(timed.run.err.find("Input ended"), std::string::npos) << c.what;
        }
    }
}

} // namespace
