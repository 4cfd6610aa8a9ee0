#include "console/word_wrap.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/typewriter.h"
#include "support/recording_console.h"

namespace {

// One line of the shared table (word_wrap_cases.txt).
struct WrapCase {
    int line = 0;
    int width = 0;
    std::string written;
    std::string expected;
};

// The table's escapes: \n, \r, \b, \e and \\ become their bytes; the written text's
// own marks (\w, \<, \>, \=) stay as they are for the case to play.
std::string unescaped(const std::string& text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' || at + 1 == text.size()) {
            bytes += text[at];
            continue;
        }
        switch (text[++at]) {
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'b':
            bytes += '\b';
            break;
        case 'e':
            bytes += '\x1b';
            break;
        case '\\':
            bytes += '\\';
            break;
        default:
            bytes += '\\';
            bytes += text[at];
        }
    }
    return bytes;
}

std::vector<WrapCase> tableCases() {
    std::ifstream file(ANGELSEAL_WORD_WRAP_CASES);
    std::vector<WrapCase> cases;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        if (text.empty() || text[0] == '#') {
            continue;
        }
        std::istringstream fields(text);
        WrapCase one;
        one.line = line;
        std::string width;
        std::getline(fields, width, '\t');
        std::getline(fields, one.written, '\t');
        std::getline(fields, one.expected, '\t');
        one.width = std::stoi(width);
        one.written = unescaped(one.written);
        one.expected = unescaped(one.expected);
        cases.push_back(one);
    }
    return cases;
}

// Plays a case's written text through a wrap and returns what the screen got.
std::string played(const WrapCase& one) {
    WordWrap wrap;
    int width = one.width;
    std::string shown;
    const std::string& text = one.written;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, 2, "\\w") == 0) {
            wrap.release(width, shown);
            at += 2;
        } else if (text.compare(at, 2, "\\<") == 0) {
            const std::size_t end = text.find("\\>", at);
            wrap.release(width, shown);
            wrap.noteShown(text.substr(at + 2, end - at - 2), width);
            at = end + 2;
        } else if (text.compare(at, 2, "\\=") == 0) {
            const std::size_t end = text.find(';', at);
            width = std::stoi(text.substr(at + 2, end - at - 2));
            at = end + 1;
        } else {
            const std::size_t end = text.find('\\', at);
            wrap.write(text.substr(at, end == std::string::npos ? end : end - at), width, shown);
            at = end == std::string::npos ? text.size() : end;
        }
    }
    wrap.release(width, shown);
    return shown;
}

TEST(WordWrapTest, EveryCaseOfTheSharedTable) {
    const std::vector<WrapCase> cases = tableCases();
    ASSERT_GE(cases.size(), 10U) << "the table " << ANGELSEAL_WORD_WRAP_CASES << " was not read";
    for (const WrapCase& one : cases) {
        EXPECT_EQ(played(one), one.expected) << "case on line " << one.line << " of the table";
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
