// The terminal's input on a pipe: the game's own line editing, and key waits that take
// fresh keys, never the rest of a line the stream has read.

#include <gtest/gtest.h>

#include <unistd.h>

#include <istream>
#include <limits>
#include <string>
#include <string_view>

#include "platform/posix/terminal_input.h"

namespace {

// The keyboard's end of the input: what a test writes here, the input reads.
struct Keyboard {
    Keyboard() {
        if (::pipe(ends) != 0) {
            ends[0] = ends[1] = -1;
        }
    }
    ~Keyboard() {
        for (const int end : ends) {
            if (end >= 0) {
                ::close(end);
            }
        }
    }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;
    int ends[2];
};

class TerminalInputOnAPipe : public testing::Test {
protected:
    TerminalInputOnAPipe() {
        input.editLines([this](std::string_view shown) { echo += shown; },
                        [this] { echo += "[held]"; }, [] { return LineEditor::Window{}; });
        // Whether the rest of a key comes in time is the test's to say: no time passes.
        input.waitForMoreWith([this](int) {
            ++restOfKeyWaits;
            return false;
        });
    }
    void type(std::string_view keys) {
        ASSERT_EQ(::write(keyboard.ends[1], keys.data(), keys.size()),
                  static_cast<ssize_t>(keys.size()));
    }
    void endInput() {
        ::close(keyboard.ends[1]);
        keyboard.ends[1] = -1;
    }
    std::string readLine() {
        std::string line;
        std::getline(stream, line);
        return line;
    }

    Keyboard keyboard;
    TerminalInput input{keyboard.ends[0], [] { return true; }};
    std::istream stream{&input};
    std::string echo;
    int restOfKeyWaits = 0;
};

struct EditCase {
    const char* what;
    std::string keys;
    std::string line;
    std::string echo;
};

void PrintTo(const EditCase& editCase, std::ostream* out) {
    *out << editCase.what;
}

// Each case: what the player types at a prompt, the line the game gets and what the
// screen was sent.
const EditCase kEdits[] = {
    {"plainText", "Bob\r", "Bob", "Bob\n"},
    {"arrowsEscapeAndFunctionKeys", "A\x1b[D\x1b[AB\x1b\x1bOP\x1b[15~\r", "BA", "A\bBA\bA\n"},
    {"homeEndAndDelete", "abc\x1b[H\x1b[3~\x1b[FX\r", "bcX", "abc\b\b\bbc \b\b\bbcX\n"},
    {"backspaceAtTheEnd", "ab\x7f\r", "a", "ab\b \b\n"},
    {"controlCharactersAndTab", "a\tb\x01\x02\r", "ab", "ab\n"},
    {"altLetterAndCtrlArrow", "a\x1bx\x1b[1;5Cb\r", "ab", "ab\n"},
    {"utf8Character", "\xc3\xa9t\x1b[D\x1b[D\x7f\r", "\xc3\xa9t", "\xc3\xa9t\b\b\xc3\xa9t\n"},
    {"ctrlUTakesTheLineBack", "abc\x15z\r", "z", "abc\b \b\b \b\b \bz\n"},
    {"anEmptyLineHoldsItsLineEnd", "\r", "", "[held]"},
};

class LineEditing : public TerminalInputOnAPipe, public testing::WithParamInterface<EditCase> {};

TEST_P(LineEditing, OnlyTextEntersTheLine) {
    const EditCase& edit = GetParam();
    type(edit.keys);
    EXPECT_EQ(readLine(), edit.line);
    EXPECT_EQ(echo, edit.echo);
}

INSTANTIATE_TEST_SUITE_P(Keys, LineEditing, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             return std::string(info.param.what);
                         });

// A key wait after a number was read takes the key typed after the line, and the rest
// of the line ("x\n") stays for the stream to discard.
TEST_F(TerminalInputOnAPipe, AKeyWaitTakesAFreshKeyNotTheRestOfTheLine) {
    type("12x\rk7\r");
    int number = 0;
    stream >> number;
    EXPECT_EQ(number, 12);
    ASSERT_TRUE(input.readKey());
    stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    EXPECT_EQ(readLine(), "7");
}

// An Escape alone is the Escape key once its sequence has had its moment to follow.
TEST_F(TerminalInputOnAPipe, ALoneEscapeIsAKeyOfItsOwn) {
    type("\x1b");
    ASSERT_TRUE(input.readKey());
    EXPECT_EQ(restOfKeyWaits, 1);
    type("x\r");
    EXPECT_EQ(readLine(), "x");
}

// A flood of keys makes a line no longer than a terminal's own.
TEST_F(TerminalInputOnAPipe, ALineKeepsItsLongestLength) {
    std::string flood(5000, 'a');
    flood += "\r7\r";
    for (std::size_t at = 0; at < flood.size(); at += 1000) {
        type(flood.substr(at, 1000));
    }
    EXPECT_EQ(readLine(), std::string(4095, 'a'));
    EXPECT_EQ(readLine(), "7");
}

TEST_F(TerminalInputOnAPipe, CtrlDOnAnEmptyLineEndsTheInput) {
    type("a\x04\x7f\x04");
    std::string line;
    EXPECT_FALSE(std::getline(stream, line));
    EXPECT_FALSE(input.readKey());
}

TEST_F(TerminalInputOnAPipe, AnUnfinishedLastLineIsStillAnAnswer) {
    type("Bo\x1b[D");
    endInput();
    EXPECT_EQ(readLine(), "Bo");
    EXPECT_TRUE(stream.eof());
}

} // namespace
