#include "console/word_wrap.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/typewriter.h"
#include "console/word_wrap_table.h"
#include "support/recording_console.h"

namespace {

TEST(WordWrapTest, EveryCaseOfTheSharedTable) {
    const auto cases = word_wrap_table::read(ANGELSEAL_WORD_WRAP_CASES);
    ASSERT_GE(cases.size(), 10U) << "the table " << ANGELSEAL_WORD_WRAP_CASES << " was not read";
    for (const word_wrap_table::Case& one : cases) {
        EXPECT_EQ(word_wrap_table::played(one), one.expected)
            << "case on line " << one.line << " of the table";
    }
}

// A console with a window, over the recording one: the typed text is broken by the
// window's width at the moment each word starts.
class WindowConsole : public RecordingConsole {
public:
    int width = 0;
    int lineWidth() override { return width; }
    void keepTranscript(std::streambuf* transcript) { wrap().copyTo(transcript); }
};

TEST(WordWrapTest, ATypedTextBreaksAheadOfTheWordThatWouldNotFit) {
    WindowConsole console;
    console.recordSleeps = false;
    console.width = 12;
    typeText(console, "The gate of the seal opens.", 0);
    EXPECT_EQ(console.output(), "The gate of\nthe seal\nopens.");
}

// The game's own bytes stay as it wrote them: only what the screen gets is broken.
TEST(WordWrapTest, ATypedTextKeepsItsBytesForTheGamesTranscript) {
    WindowConsole console;
    console.recordSleeps = false;
    console.width = 12;
    std::stringbuf transcript;
    console.keepTranscript(&transcript);
    typeText(console, "The gate of the seal opens.", 0);
    EXPECT_EQ(transcript.str(), "The gate of the seal opens.");
    EXPECT_EQ(console.output(), "The gate of\nthe seal\nopens.");
}

TEST(WordWrapTest, TheGamesTextBreaksBetweenWordsAtTheConsolesWidth) {
    WindowConsole console;
    console.width = 10;
    console.out() << "Hello wonderful" << std::flush;
    console.width = 20;
    console.out() << " world of words\n" << std::flush;
    EXPECT_EQ(console.output(), "Hello\nwonderful world of\nwords\n");
}

TEST(WordWrapTest, WithoutAWidthTheTextGoesOutAsItIsAndInOrder) {
    RecordingConsole console;
    console.out() << "one ";
    console.clearScreen();
    console.out() << "two";
    EXPECT_EQ(console.output(), "one [cls]two");
}

// A list of options keeps its words in their column; other lines hang under their
// indent, as does an option where its column leaves too little room; with too little
// room for that, the line is simply wrapped; without a width, untouched.
TEST(WordWrapTest, ContinuationsHangUnderTheLinesWords) {
    struct Case {
        std::string_view text;
        int width;
        std::string_view expected;
    };
    const Case cases[] = {
        {"  --seed N    Play again with it\n", 30,
         "  --seed N    Play again with\n              it\n"},
        {"  At a menu, type the number\nNext", 20, "  At a menu, type\n  the number\nNext"},
        {"  --seed N    Play again with it", 20, "  --seed N    Play\n  again with it"},
        {"  --seed N    Play again with it", 12, "  --seed N\nPlay again\nwith it"},
        {"  --seed N    Play again with it", 0, "  --seed N    Play again with it"},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(WordWrap::wrappedUnderItsWords(one.text, one.width), one.expected)
            << one.text << " at " << one.width;
    }
}

} // namespace
