// A console's input over a platform's keys: the game's own line editing, and key waits
// that take fresh keys, never the rest of a line the stream has read.

#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <limits>
#include <string>
#include <string_view>

#include "console/key_input.h"

namespace {

// The keys a test has typed, handed over as a keyboard would: all that is there at
// each read. Whether the rest of a key comes in time is the test's to say: it never
// does, and no time passes.
class TypedKeys final : public KeySource {
public:
    void type(std::string_view keys) { pending += keys; }
    void end() { ended = true; }
    // As a page's keys: the input never ends.
    void neverEnd() { canEnd = false; }
    int restOfKeyWaits() const { return waitsForMore; }

    Read read(std::string& typed, std::size_t most) override {
        if (pending.empty()) {
            // A real keyboard would wait here for ever.
            EXPECT_TRUE(ended) << "the input waited for keys the test never typed";
            return Read::Ended;
        }
        const std::size_t taken = std::min(most, pending.size());
        typed.append(pending, 0, taken);
        pending.erase(0, taken);
        return Read::Got;
    }
    bool inputCanEnd() const override { return canEnd; }
    bool readableWithin(int milliseconds) override {
        if (milliseconds > 0) {
            ++waitsForMore;
            return false;
        }
        return !pending.empty() || ended;
    }

private:
    std::string pending;
    bool ended = false;
    bool canEnd = true;
    int waitsForMore = 0;
};

class KeyInputOfTypedKeys : public testing::Test {
protected:
    KeyInputOfTypedKeys() {
        input.editLines([this](std::string_view shown) { echo += shown; },
                        [this] { echo += "[held]"; }, [] { return LineEditor::Window{}; });
    }
    void type(std::string_view typed) { keys.type(typed); }
    void endInput() { keys.end(); }
    std::string readLine() {
        std::string line;
        std::getline(stream, line);
        return line;
    }

    TypedKeys keys;
    KeyInput input{keys, [] { return true; }};
    std::istream stream{&input};
    std::string echo;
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
    {"c1ControlsInUtf8",
     "a\xc2\x9b"
     "b\xc2\x9d\r",
     "ab", "ab\n"},
    // The line keeps the bytes as typed; each that is no UTF-8 shows as one U+FFFD.
    {"bytesThatAreNoUtf8",
     "a\x9b"
     "2J\xff\r",
     "a\x9b"
     "2J\xff",
     "a\xef\xbf\xbd"
     "2J\xef\xbf\xbd\n"},
    {"characterCutShort", "\xe2\x9cx\r", "\xe2\x9cx", "\xef\xbf\xbd\xef\xbf\xbdx\n"},
};

class LineEditing : public KeyInputOfTypedKeys, public testing::WithParamInterface<EditCase> {};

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
TEST_F(KeyInputOfTypedKeys, AKeyWaitTakesAFreshKeyNotTheRestOfTheLine) {
    type("12x\rk7\r");
    int number = 0;
    stream >> number;
    EXPECT_EQ(number, 12);
    ASSERT_TRUE(input.readKey());
    stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    EXPECT_EQ(readLine(), "7");
}

// An Escape alone is the Escape key once its sequence has had its moment to follow.
TEST_F(KeyInputOfTypedKeys, ALoneEscapeIsAKeyOfItsOwn) {
    type("\x1b");
    ASSERT_TRUE(input.readKey());
    EXPECT_EQ(keys.restOfKeyWaits(), 1);
    type("x\r");
    EXPECT_EQ(readLine(), "x");
}

// A flood of keys makes a line no longer than a terminal's own.
TEST_F(KeyInputOfTypedKeys, ALineKeepsItsLongestLength) {
    std::string flood(5000, 'a');
    flood += "\r7\r";
    type(flood);
    EXPECT_EQ(readLine(), std::string(4095, 'a'));
    EXPECT_EQ(readLine(), "7");
}

TEST_F(KeyInputOfTypedKeys, CtrlDOnAnEmptyLineEndsTheInput) {
    type("a\x04\x7f\x04");
    std::string line;
    EXPECT_FALSE(std::getline(stream, line));
    EXPECT_FALSE(input.readKey());
}

TEST_F(KeyInputOfTypedKeys, CtrlDIsNoKeyWhereTheInputNeverEnds) {
    keys.neverEnd();
    type("\x04"
         "7\x04\r");
    EXPECT_EQ(readLine(), "7");
}

TEST_F(KeyInputOfTypedKeys, AnUnfinishedLastLineIsStillAnAnswer) {
    type("Bo\x1b[D");
    endInput();
    EXPECT_EQ(readLine(), "Bo");
    EXPECT_TRUE(stream.eof());
}

// Each line the game waits for is told once, and so is the line that answers it.
TEST_F(KeyInputOfTypedKeys, TellsEveryWaitForALineAndItsAnswer) {
    std::string told;
    input.followLines([&] { told += "[wait]"; },
                      [&](std::string_view line) { told += std::string(line); });
    type("12x\r\rZo\x1b[De\r");
    int number = 0;
    stream >> number;
    stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    EXPECT_EQ(readLine(), "");
    EXPECT_EQ(readLine(), "Zeo");
    EXPECT_EQ(told, "[wait]12x\n[wait]\n[wait]Zeo\n");
}

} // namespace
