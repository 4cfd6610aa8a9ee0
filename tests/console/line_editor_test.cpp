// The line editor as the player sees it: each case types its keys after a prompt on a
// small window (libvterm stands for the terminal), then compares the window, the
// cursor's place and the line the game gets.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/graphemes.h"
#include "console/line_editor.h"
#include "support/screen_model.h"

namespace {

// Each constant is one whole key as the editor takes it; the arrows, Home and End use their CSI
// forms.
constexpr std::string_view kLeft = "\x1b[D";
constexpr std::string_view kRight = "\x1b[C";
constexpr std::string_view kHome = "\x1b[H";
constexpr std::string_view kEnd = "\x1b[F";
constexpr std::string_view kDelete = "\x1b[3~";
// Backspace arrives as the DEL byte and Enter as a carriage return.
constexpr std::string_view kBackspace = "\x7f";
constexpr std::string_view kEnter = "\r";

// Scripts: each key is one code point.
const std::vector<std::string_view> kZoeJapanese{"Z", "o", "e", "\xcc\x88", "日", "本", "語"};
// Three code points but two characters on screen: the second joins the first, as the emoji cases
// expect.
const std::vector<std::string_view> kThumbAndSmile{"👍", "🏽", "😀"};
// A family joined by zero-width joiners, and a flag of two regional indicators.
const std::vector<std::string_view> kFamily{"👨", "\u200d", "👩", "\u200d", "👧"};
// Two regional indicators make one flag, so kFlag + kFlag types two flags.
const std::vector<std::string_view> kFlag{"🇫", "🇷"};

// Splits the text byte by byte, so it suits only ASCII; a multibyte character would become keys
// that are no whole code point.
std::vector<std::string_view> letters(std::string_view text) {
    std::vector<std::string_view> keys;
    for (std::size_t at = 0; at < text.size(); ++at) {
        keys.push_back(text.substr(at, 1));
    }
    return keys;
}

// The count is taken as a size, so it must not be negative.
std::vector<std::string_view> times(std::string_view key, int count) {
    return std::vector<std::string_view>(static_cast<std::size_t>(count), key);
}

// Takes the left list by value so it can append to it and return it, which lets the tables chain
// key lists with +.
std::vector<std::string_view> operator+(std::vector<std::string_view> keys,
                                        const std::vector<std::string_view>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

struct EditCase {
    const char* what;
    int width;
    std::string_view prompt;
    std::vector<std::string_view> keys;
    // The window's rows afterwards, and the cursor's place (row, column).
    std::string_view grid;
    // Rows and columns count from zero: after "Name: X" the cursor is at column 7.
    int cursorRow;
    int cursorColumn;
    std::string_view answer;
};

void PrintTo(const EditCase& editCase, std::ostream* out) {
    *out << editCase.what;
}

// Traced: in the first case, typing Bob leaves the cursor after b. Two Lefts put it after B,
// Backspace removes B, and X takes its place, giving Xob with the cursor at 6 + 1 = 7. With width
// 20 and a six-column prompt, row 0 holds 14 columns, so LongLineHomeInsert wraps after m. At
// width 11, "Name: abcd" fills ten columns and a two-column 日 will not fit the last one, so it
// moves whole to row 1, leaving the cursor at column 2.
const EditCase kCases[] = {
    {"AsciiLeftLeftBackspace", 20,
     "Name: ", letters("Bob") + std::vector{kLeft, kLeft, kBackspace, std::string_view("X")},
     "Name: Xob", 0, 7, "Xob"},
    {"MixedScriptsLeftLeftBackspace", 20,
     "Name: ", kZoeJapanese + std::vector{kLeft, kLeft, kBackspace}, "Name: Zoe\xcc\x88本語", 0, 9,
     "Zoe\xcc\x88本語"},
    {"MixedScriptsEndAndThreeBackspaces", 20,
     "Name: ", kZoeJapanese + std::vector{kLeft, kEnd} + times(kBackspace, 3), "Name: Zoe\xcc\x88",
     0, 9, "Zoe\xcc\x88"},
    {"CombiningMarkMovesWithItsLetter", 20, "Name: ",
     std::vector<std::string_view>{"e", "\xcc\x81"} +
         std::vector{kLeft, std::string_view("x"), kRight, std::string_view("!")},
     "Name: xe\xcc\x81!", 0, 9, "xe\xcc\x81!"},
    {"EmojiWithModifierGoesWhole", 20, "Name: ", kThumbAndSmile + std::vector{kLeft, kBackspace},
     "Name: 😀", 0, 6, "😀"},
    {"EmojiDeletedAtTheCursor", 20, "Name: ", kThumbAndSmile + std::vector{kHome, kDelete},
     "Name: 😀", 0, 6, "😀"},
    {"JoinedEmojiGoWhole", 20,
     "Name: ", letters("a") + kFamily + letters("b") + std::vector{kLeft, kBackspace}, "Name: ab",
     0, 7, "ab"},
    {"JoinedEmojiMovedOverWhole", 20, "Name: ", kFamily + std::vector{kHome, std::string_view("x")},
     "Name: x👨\u200d👩\u200d👧", 0, 7, "x👨\u200d👩\u200d👧"},
    {"FlagGoesWhole", 20, "Name: ", kFlag + kFlag + std::vector{kLeft, kBackspace, kEnd},
     "Name: 🇫🇷", 0, 8, "🇫🇷"},
    {"LongLineHomeInsert", 20,
     "Name: ", letters("abcdefghijklmnopqrst") + std::vector{kHome, std::string_view("X")},
     "Name: Xabcdefghijklm\nnopqrst", 0, 7, "Xabcdefghijklmnopqrst"},
    {"LongLineBackspaceOverTheEdge", 10, "> ", letters("abcdefghi") + times(kBackspace, 2),
     "> abcdefg", 0, 9, "abcdefg"},
    {"LongLineLeftOverTheEdge", 10, "> ", letters("abcdefghij") + times(kLeft, 3) + letters("X"),
     "> abcdefgX\nhij", 1, 0, "abcdefgXhij"},
    {"WideCharacterBackWhereItFits", 11,
     "Name: ", letters("abcd") + std::vector<std::string_view>{"日", kLeft, kLeft, kBackspace},
     "Name: abd日", 0, 8, "abd日"},
    {"WideCharacterComesBackWhenThereIsRoom", 11,
     "Name: ", letters("abcd") + std::vector<std::string_view>{"日", kLeft, kBackspace},
     "Name: abc日", 0, 9, "abc日"},
    {"WideCharacterWrapsWhole", 11, "Name: ", letters("abcd") + std::vector<std::string_view>{"日"},
     "Name: abcd\n日", 1, 2, "abcd日"},
    {"CjkAcrossTheEdgeDeleteAtHome", 20, "Name: ", times("日", 8) + std::vector{kHome, kDelete},
     "Name: 日日日日日日日", 0, 6, "日日日日日日日"},
    {"EnterAfterTheLastColumn", 10, "> ", letters("abcdefgh") + std::vector{kEnter}, "> abcdefgh",
     1, 0, "abcdefgh"},
    {"EnterFromTheMiddleOfAWrappedLine", 10, "> ",
     letters("abcdefghijk") + std::vector{kHome, kEnter}, "> abcdefgh\nijk", 2, 0, "abcdefghijk"},
};

// The terminal turns the game's line ends into carriage return and line feed.
std::string asSent(std::string_view echo) {
    std::string bytes;
    for (const char byte : echo) {
        if (byte == '\n') {
            // The carriage return goes first so the cursor is back at column 0 before the line
            // feed moves it down.
            bytes += '\r';
        }
        bytes += byte;
    }
    return bytes;
}

class LineEditorOnScreen : public testing::TestWithParam<EditCase> {};

TEST_P(LineEditorOnScreen, ShowsTheLineTheGameGets) {
    const EditCase& edit = GetParam();
    // Four rows hold every case's grid, and the grid is compared as four rows.
    ScreenModel screen(4, edit.width);
    screen.feed(edit.prompt);
    // The column where Graphemes::placeAfter puts the end of the prompt at this width is where the
    // editor's line begins; for "Name: " that is 6.
    const int start = Graphemes::placeAfter(edit.prompt, {}, edit.width).column;
    LineEditor editor({start, edit.width});
    for (const std::string_view key : edit.keys) {
        // A fresh echo for each key, fed to the screen at once, so every key's drawing is checked
        // on its own.
        std::string echo;
        editor.take(key, echo);
        screen.feed(asSent(echo));
    }
    EXPECT_TRUE(sameGrid(screen.visible(), gridRows(edit.grid, 4), "the window"));
    EXPECT_EQ(screen.cursor().row, edit.cursorRow);
    EXPECT_EQ(screen.cursor().col, edit.cursorColumn);
    EXPECT_EQ(editor.text(), edit.answer);
}

// Keys typed together (a paste) are drawn once they have all been taken: the same window.
TEST_P(LineEditorOnScreen, ShowsTheSameLineWhenTheKeysComeTogether) {
    const EditCase& edit = GetParam();
    ScreenModel screen(4, edit.width);
    screen.feed(edit.prompt);
    const int start = Graphemes::placeAfter(edit.prompt, {}, edit.width).column;
    LineEditor editor({start, edit.width});
    std::string echo;
    for (std::size_t key = 0; key < edit.keys.size(); ++key) {
        // The third argument is true for every key but the last, and the screen is fed only after
        // the loop, yet the window must match the one drawn key by key.
        editor.take(edit.keys[key], echo, key + 1 < edit.keys.size());
    }
    screen.feed(asSent(echo));
    EXPECT_TRUE(sameGrid(screen.visible(), gridRows(edit.grid, 4), "the window"));
    EXPECT_EQ(screen.cursor().row, edit.cursorRow);
    EXPECT_EQ(screen.cursor().col, edit.cursorColumn);
    EXPECT_EQ(editor.text(), edit.answer);
}

INSTANTIATE_TEST_SUITE_P(KeysAndScripts, LineEditorOnScreen, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             return std::string(info.param.what);
                         });

// Long lines, each key drawn as it comes: the window shows the line as if it had been
// typed afresh, and each key writes no more than a window's row or two, whatever the
// line's length (a key that shifts the rest of the line writes that rest, once).
struct LongEditCase {
    // The line is typed and drawn first and is not measured; the keys come after, and the bytes
    // they write must not pass bytesAtMost.
    const char* what;
    std::vector<std::string_view> line;
    std::vector<std::string_view> keys;
    std::size_t bytesAtMost;
};

void PrintTo(const LongEditCase& editCase, std::ostream* out) {
    *out << editCase.what;
}

constexpr int kLongWidth = 80;
constexpr std::string_view kSmile = "\xf0\x9f\x98\x80";

// Traced: LeftAndRightAtTheEnd types 154 letters after the six-column prompt, exactly two full
// rows, so the cursor at the end sits past the last column and each move may write up to a row,
// within 4 rows for 4 keys. TypingAfterHome allows half a row per key on average, and
// TypingInTheMiddle allows each b the 250 two-byte characters after it plus one row.
const LongEditCase kLongEdits[] = {
    {"CtrlUBeforeTheLastCharacter", times(kSmile, 1000), {kLeft, "\x15"}, 2 * kLongWidth},
    {"TypingAfterHome", letters("x") + std::vector{kHome}, times(kSmile, 1000),
     1000 * kLongWidth / 2},
    {"BackspacesFromTheEnd", times(kSmile, 1000), times(kBackspace, 1000), 1000 * kLongWidth / 4},
    {"LeftAndRightAtTheEnd", times("a", 2 * kLongWidth - 6),
     times(kLeft, 1) + times(kRight, 1) + times(kLeft, 1) + times(kRight, 1), 4 * kLongWidth},
    // Each key shifts the 250 characters after it: it writes them, not the whole line.
    {"TypingInTheMiddle", times("\xc3\xa9", 500) + times(kLeft, 250), times("b", 100),
     100 * (500 + kLongWidth)},
};

class LongLineOnScreen : public testing::TestWithParam<LongEditCase> {};

TEST_P(LongLineOnScreen, ShowsTheLineAndWritesInProportionToTheKeys) {
    const LongEditCase& edit = GetParam();
    // Enough rows that each long line here stays on the window whole, so the comparison below sees
    // all of it.
    constexpr int kRows = 60;
    ScreenModel screen(kRows, kLongWidth);
    screen.feed("Name: ");
    LineEditor editor({6, kLongWidth});
    std::string echo;
    for (const std::string_view key : edit.line) {
        editor.take(key, echo);
    }
    // The line's drawing is fed before measuring starts, so the screen already holds it when the
    // measured keys arrive.
    screen.feed(asSent(echo));
    std::size_t written = 0;
    for (const std::string_view key : edit.keys) {
        // Cleared for each key so that written sums only what the measured keys send.
        echo.clear();
        editor.take(key, echo);
        written += echo.size();
        screen.feed(asSent(echo));
    }
    EXPECT_LE(written, edit.bytesAtMost);

    // A reference window where the prompt and the final text are fed in one go; matching it cell
    // for cell catches leftovers of erased or shifted characters.
    ScreenModel afresh(kRows, kLongWidth);
    afresh.feed("Name: ");
    afresh.feed(editor.text());
    EXPECT_TRUE(sameGrid(screen.visible(), afresh.visible(), "the window"));
}

INSTANTIATE_TEST_SUITE_P(Edits, LongLineOnScreen, testing::ValuesIn(kLongEdits),
                         [](const testing::TestParamInfo<LongEditCase>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
