#include "console/word_wrap.h"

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

TEST(WordWrapTest, AWordFitsUnlessItWouldRunPastTheEdgeOfALineWithText) {
    WordWrap wrap;
    std::string shown;
    EXPECT_TRUE(wrap.fitsOnLine(std::string(30, 'a'), 20)) << "a line start takes any word";
    wrap.write("Hello", 10, shown);
    EXPECT_TRUE(wrap.fitsOnLine(" you", 10));
    EXPECT_FALSE(wrap.fitsOnLine(" there", 10)) << "the held word counts";
    EXPECT_TRUE(wrap.fitsOnLine(" there", 0)) << "no width, no edge";
}

// A console with a window, over the recording one: the typed text is broken by the
// window's width at the moment each word starts.
class WindowConsole : public RecordingConsole {
public:
    int width = 0;
    int lineWidth() override { return width; }
};

TEST(WordWrapTest, ATypedTextBreaksAheadOfTheWordThatWouldNotFit) {
    WindowConsole console;
    console.recordSleeps = false;
    console.width = 12;
    typeText(console, "The gate of the seal opens.", 0);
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

} // namespace
