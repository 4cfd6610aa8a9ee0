// The game's UTF-8 text as the UTF-16 a console window takes, in whatever pieces it is
// written: a character is handed on only whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows/console_text.h"

namespace {

// One case: UTF-8 pieces handed to one ConsoleText in turn, with the window's expected UTF-16 kept
// per piece.
struct TextCase {
    const char* what;
    std::vector<std::string> pieces;
    // What the window is given after each piece.
    std::vector<std::wstring> units;
};

void PrintTo(const TextCase& textCase, std::ostream* out) {
    *out << textCase.what;
}

// Bytes of an unfinished character are held back, giving an empty string for that piece; a lead
// byte followed by a byte that cannot continue it gives one U+FFFD and then that byte, and a stray
// continuation byte is replaced at once.
const TextCase kTexts[] = {
    {"ascii", {"Ann\n"}, {L"Ann\n"}},
    {"latinWhole",
     {"Zo\xc3\xab \xc3\x91"
      "and\xc3\xba"},
     {L"Zo\u00eb \u00d1and\u00fa"}},
    {"cjkWhole", {"\xe6\x9d\x8e"}, {L"\u674e"}},
    {"emojiWhole", {"\xf0\x9f\x98\x80!"}, {L"\xd83d\xde00!"}},
    {"latinSplit", {"Zo\xc3", "\xab!"}, {L"Zo", L"\u00eb!"}},
    {"cjkSplitAfterOneByte", {"\xe6", "\x9d\x8e"}, {L"", L"\u674e"}},
    {"cjkSplitAfterTwoBytes", {"a\xe6\x9d", "\x8e"}, {L"a", L"\u674e"}},
    {"emojiByteByByte", {"\xf0", "\x9f", "\x98", "\x80"}, {L"", L"", L"", L"\xd83d\xde00"}},
    {"emojiSplitAfterThreeBytes", {"\xf0\x9f\x98", "\x80 Bo"}, {L"", L"\xd83d\xde00 Bo"}},
    {"manyCharactersOneByteAtATime",
     {"\xc3", "\xab", "\xe6", "\x9d", "\x8e"},
     {L"", L"\u00eb", L"", L"", L"\u674e"}},
    {"aCharacterCutShortIsOneReplacement",
     {"a\xe6", "b"},
     {L"a", L"\ufffd"
            L"b"}},
    {"aStrayContinuationByteWaitsForNothing", {"a\x80"}, {L"a\ufffd"}},
};

class ConsoleTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ConsoleTextTest, ShowsWholeCharactersAsTheyCome) {
    const TextCase& test = GetParam();
    std::vector<std::wstring> given;
    // The callback appends to the newest slot of given, which exists only once the loop has added
    // one, so output is counted against the piece whose write produced it.
    ConsoleText text([&](std::wstring_view units) { given.back() += units; });
    for (const std::string& piece : test.pieces) {
        given.emplace_back();
        text.write(piece);
    }
    EXPECT_EQ(given, test.units);
}

INSTANTIATE_TEST_SUITE_P(Pieces, ConsoleTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
