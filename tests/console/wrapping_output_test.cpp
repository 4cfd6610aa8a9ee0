/*
 * Checks that text the game never vetted, written through the wrapping output, reaches both the
 * screen and the transcript as valid UTF-8 without control bytes. Each entry of kGameTexts is
 * written four ways: whole or byte by byte, and with no width or at 80 columns. It must come out
 * the same each time, so a character split across writes has to be held until it completes or
 * fails. The last test checks that typeText sleeps once per character, not once per byte.
 */
#include "console/wrapping_output.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/typewriter.h"
#include "support/recording_console.h"
#include "support/shown_text.h"

namespace {

// Each byte that belongs to no valid UTF-8 character is replaced by one copy of this, as the
// expected texts below count them.
const std::string kBad = "\xef\xbf\xbd";

// A width of 0 stands for a console without one; keepTranscript hooks a buffer onto the wrap so
// the test can compare the transcript with the screen.
class WindowConsole : public RecordingConsole {
public:
    int width = 0;
    int lineWidth() override { return width; }
    void keepTranscript(std::streambuf* transcript) { wrap().copyTo(transcript); }
};

struct GameText {
    const char* what;
    std::string written;
    std::string shown;
};

// Lets googletest name a failing parameter by its what label instead of dumping its raw bytes.
void PrintTo(const GameText& text, std::ostream* out) {
    *out << text.what;
}

// Text the game writes that holds what was never checked (a name, a path): it reaches
// the console's output as UTF-8 whatever it holds, its line ends as they are.
const GameText kGameTexts[] = {
    {"csiOscAndSt",
     "Hi \x9b"
     "2J \x9d"
     "0;t\x9c!\n",
     "Hi " + kBad + "2J " + kBad + "0;t" + kBad + "!\n"},
    {"overlongAndSurrogate", "a \xc0\xaf \xed\xa0\x80 b\n",
     "a " + kBad + kBad + " " + kBad + kBad + kBad + " b\n"},
    {"cutShort", "x \xe2\x9c y\n", "x " + kBad + kBad + " y\n"},
    {"cutShortAtTheEnd", "x \xf0\x9f\x98", "x " + kBad + kBad + kBad},
    {"byteFF", "\xff\n", kBad + "\n"},
    {"c1InUtf8",
     "a\xc2\x9b"
     "31m\n",
     "aM-^[31m\n"},
    {"lettersAndEmoji", "Zo\xc3\xab \xe2\x9c\x93 \xf0\x9f\x98\x80\n",
     "Zo\xc3\xab \xe2\x9c\x93 \xf0\x9f\x98\x80\n"},
};

struct Writing {
    int width;
    bool byteAtATime;
};

class ShownGameText : public testing::TestWithParam<GameText> {};

TEST_P(ShownGameText, ReachesTheConsoleAsUtf8) {
    const GameText& text = GetParam();
    // Every text is tried in all four combinations, so a byte sequence cut between two writes must
    // give the same result as one written at once.
    for (const Writing writing :
         {Writing{0, false}, Writing{0, true}, Writing{80, false}, Writing{80, true}}) {
        WindowConsole console;
        console.width = writing.width;
        std::stringbuf transcript;
        console.keepTranscript(&transcript);
        if (writing.byteAtATime) {
            for (const char byte : text.written) {
                console.out() << byte;
            }
        } else {
            console.out() << text.written;
        }
        // The checks come after finish, so bytes still held at the end, as in cutShortAtTheEnd,
        // are counted in what was shown.
        console.finish(false);
        const std::string shown = console.output();
        EXPECT_EQ(shown, text.shown) << writing.width << (writing.byteAtATime ? " by bytes" : "");
        EXPECT_TRUE(isValidUtf8(shown));
        // The true lets line ends through, since every shown text keeps its final \n.
        EXPECT_EQ(firstControl(shown, true), std::string::npos);
        // The transcript gets the replaced text as well, not the bytes the game wrote.
        EXPECT_EQ(transcript.str(), text.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ShownGameText, testing::ValuesIn(kGameTexts),
                         [](const testing::TestParamInfo<GameText>& info) {
                             return std::string(info.param.what);
                         });

// A typed text shows a character of several bytes whole, after one sleep.
TEST(TypedText, ShowsEachCharacterWhole) {
    RecordingConsole console;
    typeText(console, "a\xc3\xa9\xf0\x9f\x98\x80", 0);
    // With a delay of 0 each character still gets its own sleep, and the two- and four-byte
    // characters arrive in one piece after theirs.
    EXPECT_EQ(console.output(), "[sleep 0]a[sleep 0]\xc3\xa9[sleep 0]\xf0\x9f\x98\x80");
}

} // namespace
