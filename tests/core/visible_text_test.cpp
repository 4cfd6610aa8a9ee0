/*
 * Tests the conversion of unchecked text into something safe to show. visibleText shows control
 * bytes in caret form and C1 controls as M- with a caret, replaces each byte that is not part of
 * valid UTF-8, and keeps real letters, emoji and a no-break space. appendValidText does the same
 * for the game's own text but lets its escapes and line ends through. unfinishedCharacter says how
 * many trailing bytes may still grow into a valid character.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/visible_text.h"
#include "support/shown_text.h"

namespace {

TEST(VisibleText, ControlCharactersShowInCaretForm) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // ESC shows as ^[, BEL as ^G, NUL as ^@, DEL as ^?, and even tab and line ends become ^I, ^M
    // and ^J; a two-byte C1 control such as \xc2\x9b shows as M- and the caret form of its low
    // seven bits, here M-^[.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"Sir \"Quoted\" \\ Ann", "Sir \"Quoted\" \\ Ann"},
        {"\x1b[31mRed", "^[[31mRed"},
        {"\x1b]0;title\x07", "^[]0;title^G"},
        {std::string("a\0b", 3), "a^@b"},
        {"tab\there\r\n", "tab^Ihere^M^J"},
        {"del\x7f", "del^?"},
        {"\xc2\x9b"
         "31m",
         "M-^[31m"},
        {"Zo\xc3\xab \xe2\x9c\x93", "Zo\xc3\xab \xe2\x9c\x93"},
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(visibleText(c.text), c.shown);
    }
}

// Each byte that is no part of a UTF-8 character shows as one U+FFFD.
const std::string kBad = "\xef\xbf\xbd";

struct BrokenCase {
    const char* what;
    std::string text;
    std::string shown;
};

// Each byte of an overlong form, a surrogate or a value past U+10FFFF gets its own replacement
// even where the lead byte looks right, so "\xe0\x80\x9b" becomes three; a sequence cut short by
// an ordinary byte loses only its own bytes, and the following b is kept.
const BrokenCase kBrokenNames[] = {
    {"8-bit CSI",
     "Ann\x9b"
     "2J",
     "Ann" + kBad + "2J"},
    {"8-bit OSC and ST",
     "\x9d"
     "0;pwned\x9c",
     kBad + "0;pwned" + kBad},
    {"overlong slash", "a\xc0\xaf", "a" + kBad + kBad},
    {"overlong ESC in three bytes", "\xe0\x80\x9b", kBad + kBad + kBad},
    {"overlong in four bytes", "\xf0\x80\x80\xaf", kBad + kBad + kBad + kBad},
    {"surrogate", "\xed\xa0\x80x", kBad + kBad + kBad + "x"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", kBad + kBad + kBad + kBad},
    {"cut short", "Zo\xc3", "Zo" + kBad},
    {"cut short before more",
     "\xe2\x9c"
     "b",
     kBad + kBad + "b"},
    {"emoji cut short", "\xf0\x9f\x98", kBad + kBad + kBad},
    {"0xFF", "\xff\xfe", kBad + kBad},
    {"stray continuation", "\x80\xbf", kBad + kBad},
    {"C1 in UTF-8",
     "\xc2\x9d"
     "0;t\xc2\x9c",
     "M-^]0;tM-^\\"},
    {"letters kept", "\xc3\xa9\xf0\x9f\x98\x80", "\xc3\xa9\xf0\x9f\x98\x80"},
};

class VisibleTextBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(VisibleTextBroken, ShowsValidUtf8WithoutControls) {
    const BrokenCase& c = GetParam();
    const std::string shown = visibleText(c.text);
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(isValidUtf8(shown)) << shown;
    // Unlike the game-text check, the default call counts line ends as controls too.
    EXPECT_EQ(firstControl(shown), std::string::npos) << shown;
}

// The game's text passes its escapes and line ends, and shows the rest as a name does.
TEST_P(VisibleTextBroken, GameTextKeepsItsLineEnds) {
    const BrokenCase& c = GetParam();
    std::string shown;
    // The leading escape and the final line end pass unchanged as bytes, and only the part between
    // them is shown the way visibleText shows a name.
    appendValidText(shown, "\x1b[0m" + c.text + "\n");
    EXPECT_EQ(shown, "\x1b[0m" + c.shown + "\n");
}

INSTANTIATE_TEST_SUITE_P(Names, VisibleTextBroken, testing::ValuesIn(kBrokenNames),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             // Parameter names in googletest may hold only letters, digits and
                             // underscores, so every other character of what becomes an
                             // underscore; the cast to unsigned char keeps isalnum defined for
                             // bytes above 127.
                             std::string name;
                             for (const char c : std::string(info.param.what)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(VisibleText, UnfinishedCharacterIsHeldOnlyWhileItMayStillComplete) {
    struct Case {
        std::string text;
        std::size_t held;
    };
    // A lead byte alone, such as \xe0, is held for the bytes that might follow, but "\xe0\x80"
    // holds nothing because it can only become an overlong form. In the same way "\xed\xa0" could
    // only be a surrogate and "\xf4\x90" could only lie past U+10FFFF, while "\xed\x9f" holds both
    // bytes. \xc0, \xff and lone continuation bytes can never start a character.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"a\xc3", 1},
        {"a\xc3\xa9", 0},
        {"\xe2\x9c", 2},
        {"\xf0\x9f\x98", 3},
        {"\xf0\x9f\x98\x80", 0},
        {"\xe0", 1},
        {"\xe0\x80", 0},
        {"\xed\xa0", 0},
        {"\xed\x9f", 2},
        {"\xf4\x90", 0},
        {"\xc0", 0},
        {"\xff", 0},
        {"\x9b", 0},
        {"\x80\x80", 0},
    };
    for (const auto& c : cases) {
        // PrintToString shows the raw bytes of a failing case readably.
        EXPECT_EQ(unfinishedCharacter(c.text), c.held) << testing::PrintToString(c.text);
    }
}

} // namespace
