// A console's input over a platform's keys: the game's own line editing, and key waits
// that take fresh keys, never the rest of a line the stream has read.

#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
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

// Each case: what the player types at a prompt (all at once, as a paste: the screen is
// brought up to date once the keys have all been taken), the line the game gets and what
// the screen was sent.
const EditCase kEdits[] = {
    {"plainText", "Bob\r", "Bob", "Bob\n"},
    {"arrowsEscapeAndFunctionKeys", "A\x1b[D\x1b[AB\x1b\x1bOP\x1b[15~\r", "BA", "A\bBA\n"},
    {"homeEndAndDelete", "abc\x1b[H\x1b[3~\x1b[FX\r", "bcX", "abc\b\b\bbcX\n"},
    {"backspaceAtTheEnd", "ab\x7f\r", "a", "ab\b \b\n"},
    {"controlCharactersAndTab", "a\tb\x01\x02\r", "ab", "ab\n"},
    {"altLetterAndCtrlArrow", "a\x1bx\x1b[1;5Cb\r", "ab", "ab\n"},
    {"utf8Character", "\xc3\xa9t\x1b[D\x1b[D\x7f\r", "\xc3\xa9t", "\xc3\xa9t\n"},
    {"ctrlUTakesTheLineBack", "abc\x15z\r", "z", "abc\b\b\bz  \b\b\n"},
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
    // A terminal's late answers to the console's questions are not typed.
    {"terminalAnswersAmongKeys", "Bo\x1b]11;rgb:ffff/ffff/ffff\x1b\\b\x1b[?62;c\r", "Bob", "Bob\n"},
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
constexpr std::string_view kBackgroundAnswer = "\x1b]11;rgb:ffff/ffff/ffff\x1b\\";
constexpr std::string_view kAttributesAnswer = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";

TEST_F(KeyInputOfTypedKeys, AKeyWaitPassesOverTheTerminalsAnswers) {
    type(std::string(kBackgroundAnswer) + std::string(kAttributesAnswer) + "k7\r");
    ASSERT_TRUE(input.readKey());
    EXPECT_EQ(readLine(), "7");
}

// An answer that comes late is no key pending, and is gone once looked at.
TEST_F(KeyInputOfTypedKeys, ALateAnswerIsNoKeyPending) {
    type(kBackgroundAnswer);
    EXPECT_FALSE(input.readable());
    type("k");
    EXPECT_TRUE(input.readable());
    ASSERT_TRUE(input.readKey());
    EXPECT_FALSE(input.readable());
}

// The answers are heard wherever they come among the keys, and split across reads; the
// keys typed before, between and after them stay, in order.
TEST_F(KeyInputOfTypedKeys, TheAnswersAreTakenOutFromAmongTheKeys) {
    std::vector<std::string> heard;
    input.hearReports([&heard](std::string_view report) { heard.emplace_back(report); });
    type("a");
    type(kBackgroundAnswer.substr(0, 10));
    input.takeReports();
    EXPECT_TRUE(heard.empty());
    type(kBackgroundAnswer.substr(10));
    type("b");
    type(kAttributesAnswer);
    type("c");
    input.takeReports();
    EXPECT_EQ(heard, (std::vector<std::string>{std::string(kBackgroundAnswer),
                                               std::string(kAttributesAnswer)}));
    type("\r");
    EXPECT_EQ(readLine(), "abc");
    EXPECT_EQ(echo, "abc\n");
}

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

// Keys pasted in bursts: all of a burst is there at once (so the rest of a key is always
// in time), and the next comes after a wait, once the one before has all been read. It
// counts how often the input looked ahead for more.
class PastedKeys final : public KeySource {
public:
    void paste(std::string burst) { bursts.push_back(std::move(burst)); }
    long looksAhead() const { return looks; }

    Read read(std::string& typed, std::size_t most) override {
        while (!bursts.empty() && at == bursts.front().size()) {
            bursts.erase(bursts.begin());
            at = 0;
        }
        if (bursts.empty()) {
            return Read::Ended;
        }
        const std::size_t taken = std::min(most, bursts.front().size() - at);
        typed.append(bursts.front(), at, taken);
        at += taken;
        return Read::Got;
    }
    bool readableWithin(int /*milliseconds*/) override {
        // An input that keeps looking is stuck: let it go on, and say so.
        return ++looks < kStuck && !bursts.empty() && at < bursts.front().size();
    }

    static constexpr long kStuck = 10'000;

private:
    std::vector<std::string> bursts;
    std::size_t at = 0;
    long looks = 0;
};

std::string repeated(std::string_view piece, std::size_t times) {
    std::string bytes;
    bytes.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        bytes += piece;
    }
    return bytes;
}

// The keys in `bytes`, as the line editor is handed them.
std::size_t keysIn(std::string_view bytes) {
    std::size_t keys = 0;
    while (!bytes.empty()) {
        bytes.remove_prefix(KeyDecoder::decode(bytes, false).length);
        ++keys;
    }
    return keys;
}

// The line editor on a window 80 columns wide, after a prompt of six.
class KeyInputOfPastes : public testing::Test {
protected:
    static constexpr int kWidth = 80;

    KeyInputOfPastes() {
        input.editLines([this](std::string_view shown) { echo += shown; }, [] {},
                        [] {
                            return LineEditor::Window{6, kWidth};
                        });
    }
    void paste(const std::string& burst) {
        keys.paste(burst);
        pasted += burst;
    }
    std::string readLine() {
        std::string line;
        std::getline(stream, line);
        return line;
    }

    PastedKeys keys;
    KeyInput input{keys, [] { return true; }};
    std::istream stream{&input};
    std::string echo;
    std::string pasted;
};

struct HostilePaste {
    const char* what;
    std::string paste;
    // Typed after the paste, once it has all been read.
    std::string then;
};

void PrintTo(const HostilePaste& hostile, std::ostream* out) {
    *out << hostile.what;
}

// Each case: a paste no keyboard sends, then keys that clear the line and answer 3.
const HostilePaste kHostilePastes[] = {
    {"escapesThenThree", std::string(100'000, '\x1b'), "3\r"},
    {"escapesAndThreeInOnePaste", std::string(100'000, '\x1b') + "3\r", ""},
    {"unterminatedCsi", "\x1b[" + repeated("1;", 50'000),
     "\x15"
     "3\r"},
    {"unterminatedSs3", "\x1bO" + std::string(100'000, '1'),
     "\x15"
     "3\r"},
    {"unterminatedOsc", "\x1b]0;" + std::string(100'000, 'x'),
     "\x15"
     "3\r"},
    {"mixedOpenings", repeated("\x1b\x1b[\x1bO\x1b[[\xf0\x9f", 20'000),
     "\x15"
     "3\r"},
    {"strayContinuations", std::string(100'000, '\x80'),
     "\x15"
     "3\r"},
};

class HostileKeys : public KeyInputOfPastes, public testing::WithParamInterface<HostilePaste> {};

// Every byte is taken in its turn, so the keys after a paste of any length answer.
TEST_P(HostileKeys, AreTakenAndTheKeysAfterThemAnswer) {
    const HostilePaste& hostile = GetParam();
    paste(hostile.paste);
    if (!hostile.then.empty()) {
        paste(hostile.then);
    }
    EXPECT_EQ(readLine(), "3");
    // Looking ahead for the rest of a key happens at most once a read.
    EXPECT_LE(keys.looksAhead(), static_cast<long>(pasted.size() / 1024 + 4));
}

INSTANTIATE_TEST_SUITE_P(Pastes, HostileKeys, testing::ValuesIn(kHostilePastes),
                         [](const testing::TestParamInfo<HostilePaste>& info) {
                             return std::string(info.param.what);
                         });

// Bytes that are no UTF-8 count as characters of the line too.
TEST_F(KeyInputOfTypedKeys, ALineOfStrayBytesKeepsItsLongestLength) {
    type(std::string(100'000, '\x80') + "\r7\r");
    EXPECT_EQ(readLine().size(), LineEditor::kLongestLine);
    EXPECT_EQ(readLine(), "7");
}

struct LongEdit {
    const char* what;
    std::vector<std::string> pastes;
    std::size_t answerBytes;
};

void PrintTo(const LongEdit& edit, std::ostream* out) {
    *out << edit.what;
}

const std::string kSmile = "\xf0\x9f\x98\x80";
constexpr std::string_view kHome = "\x1b[H";
constexpr std::string_view kLeft = "\x1b[D";

// Edits away from the end of a long line of four-byte characters, each paste a burst.
const LongEdit kLongEdits[] = {
    {"ctrlUBeforeTheLastCharacter", {repeated(kSmile, 4000), std::string(kLeft), "\x15", "\r"}, 4},
    {"pasteAfterHome", {"x", std::string(kHome), repeated(kSmile, 4000), "\r"}, 16'001},
    {"pasteAtTheStartOfALongLine",
     {repeated(kSmile, 2000), std::string(kHome), std::string(2000, 'a'), "\r"},
     10'000},
    {"deletesAtTheStartOfALongLine",
     {repeated(kSmile, 4000), std::string(kHome), repeated("\x1b[3~", 1000), "\r"},
     12'000},
};

class LongLineEdits : public KeyInputOfPastes, public testing::WithParamInterface<LongEdit> {};

// What the screen is sent grows with the keys, never with the keys times the line.
TEST_P(LongLineEdits, WriteInProportionToTheKeys) {
    for (const std::string& burst : GetParam().pastes) {
        paste(burst);
    }
    EXPECT_EQ(readLine().size(), GetParam().answerBytes);
    EXPECT_LE(echo.size(), keysIn(pasted) * kWidth);
}

INSTANTIATE_TEST_SUITE_P(Pastes, LongLineEdits, testing::ValuesIn(kLongEdits),
                         [](const testing::TestParamInfo<LongEdit>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
