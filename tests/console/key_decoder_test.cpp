#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "console/key_decoder.h"

namespace {

using Name = KeyDecoder::Name;

struct DecodeCase {
    const char* what;
    std::string bytes;
    bool moreMayFollow;
    Name name;
    unsigned modifiers;
    std::size_t length;
};

void PrintTo(const DecodeCase& decodeCase, std::ostream* out) {
    *out << decodeCase.what;
}

constexpr unsigned kNone = 0;
constexpr unsigned kCtrl = KeyDecoder::Control;
constexpr unsigned kAlt = KeyDecoder::Alt;
constexpr unsigned kShift = KeyDecoder::Shift;

// Each case: the bytes at the start of the input, whether more may still arrive, and
// the key they begin with. A length of 0 means "the rest of the key is still to come".
const DecodeCase kCases[] = {
    {"letter", "q", true, Name::Character, kNone, 1},
    {"letterBeforeMore", "70\n", true, Name::Character, kNone, 1},
    {"enter", "\n", true, Name::Character, kNone, 1},
    {"up", "\x1b[A", true, Name::Up, kNone, 3},
    {"downFollowedByDigit", "\x1b[B5", true, Name::Down, kNone, 3},
    {"rightApplicationMode", "\x1bOC", true, Name::Right, kNone, 3},
    {"left", "\x1b[D", false, Name::Left, kNone, 3},
    {"ctrlUp", "\x1b[1;5A", true, Name::Up, kCtrl, 6},
    {"shiftRight", "\x1b[1;2C", true, Name::Right, kShift, 6},
    {"home", "\x1b[H", true, Name::Home, kNone, 3},
    {"endApplicationMode", "\x1bOF", true, Name::End, kNone, 3},
    {"homeVt220", "\x1b[1~", true, Name::Home, kNone, 4},
    {"endRxvt", "\x1b[8~", true, Name::End, kNone, 4},
    {"insert", "\x1b[2~", true, Name::Insert, kNone, 4},
    {"ctrlDelete", "\x1b[3;5~", true, Name::Delete, kCtrl, 6},
    {"pageDown", "\x1b[6~", true, Name::PageDown, kNone, 4},
    {"f1", "\x1bOP", true, Name::Function, kNone, 3},
    {"shiftF3", "\x1b[1;2R", true, Name::Function, kShift, 6},
    {"f5", "\x1b[15~", true, Name::Function, kNone, 5},
    {"f12", "\x1b[24~", true, Name::Function, kNone, 5},
    {"f2LinuxConsole", "\x1b[[B", true, Name::Function, kNone, 4},
    {"backTab", "\x1b[Z", true, Name::BackTab, kNone, 3},
    {"unknownSequence", "\x1b[?25h", true, Name::Other, kNone, 6},
    {"altLetter", "\x1bx", true, Name::Character, kAlt, 2},
    {"altUp", "\x1b\x1b[A", true, Name::Up, kAlt, 4},
    {"twoBytesUtf8", "\xc3\xa9", true, Name::Character, kNone, 2},
    {"threeBytesUtf8", "\xe2\x82\xac!", true, Name::Character, kNone, 3},
    {"fourBytesUtf8", "\xf0\x9f\x97\xa1", true, Name::Character, kNone, 4},
    {"brokenUtf8",
     "\xe2"
     "A",
     true, Name::Character, kNone, 1},
    {"strayContinuation", "\xa9x", true, Name::Character, kNone, 1},
    // The beginning of a key, with more on its way: wait for it.
    {"escapeMayBeginASequence", "\x1b", true, Name::Other, kNone, 0},
    {"halfAnArrow", "\x1b[", true, Name::Other, kNone, 0},
    {"halfACtrlArrow", "\x1b[1;", true, Name::Other, kNone, 0},
    {"halfAnSs3", "\x1bO", true, Name::Other, kNone, 0},
    {"halfALinuxFKey", "\x1b[[", true, Name::Other, kNone, 0},
    {"halfAUtf8", "\xe2\x82", true, Name::Character, kNone, 0},
    // Nothing more comes: what began a key is that key.
    {"loneEscape", "\x1b", false, Name::Escape, kNone, 1},
    {"cutArrow", "\x1b[", false, Name::Other, kNone, 2},
    {"cutCtrlArrow", "\x1b[1;5", false, Name::Other, kNone, 5},
    {"cutUtf8", "\xf0\x9f\x97", false, Name::Character, kNone, 3},
    {"twoEscapes", "\x1b\x1b", false, Name::Escape, kAlt, 2},
    // Escape gives Alt to one key that has none: a run of Escapes goes one by one.
    {"altEscapeMayBeFollowed", "\x1b\x1b", true, Name::Other, kNone, 0},
    {"threeEscapes", "\x1b\x1b\x1b", true, Name::Escape, kNone, 1},
    {"altEscapeBeforeADigit",
     "\x1b\x1b"
     "3",
     true, Name::Escape, kAlt, 2},
    {"altEscapeBeforeAnArrow", "\x1b\x1b\x1b[A", true, Name::Escape, kNone, 1},
    // A control byte cannot be part of a sequence: it starts the next key.
    {"sequenceBrokenByEnter", "\x1b[1\n", true, Name::Other, kNone, 3},
    {"endlessParameters", "\x1b[" + std::string(40, '1'), true, Name::Other, kNone, 32},
    // A terminal's answers are no keys, however long (up to a bound), whatever follows.
    {"backgroundEndedBySt", "\x1b]11;rgb:ffff/ffff/ffff\x1b\\q", true, Name::Report, kNone, 25},
    {"backgroundEndedByBell", "\x1b]11;rgb:0/0/0\aq", false, Name::Report, kNone, 15},
    {"halfABackground", "\x1b]11;rgb:ffff/ff", true, Name::Other, kNone, 0},
    {"backgroundBeforeItsSt", "\x1b]11;rgb:0/0/0\x1b", true, Name::Other, kNone, 0},
    {"shortAttributes", "\x1b[?62;c", true, Name::Report, kNone, 7},
    {"longAttributes", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28;29;4c7", true, Name::Report, kNone,
     40},
    {"halfLongAttributes", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28;29;", true, Name::Other, kNone,
     0},
    {"endlessReport", "\x1b]11;" + std::string(100, 'x'), true, Name::Other, kNone, 64},
    {"reportBrokenByEnter", "\x1b]11;rgb\n", true, Name::Other, kNone, 8},
    // Alt and ']' is still a key: no number and ';' follow it.
    {"altBracket", "\x1b]x", true, Name::Character, kAlt, 2},
    {"altBracketAlone", "\x1b]", false, Name::Character, kAlt, 2},
    {"altBracketBeforeDigits", "\x1b]12", false, Name::Character, kAlt, 2},
    {"halfAReportsNumber", "\x1b]1", true, Name::Other, kNone, 0},
};

class KeyDecoderTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTable, TakesOneWholeKey) {
    const DecodeCase& expected = GetParam();
    const KeyDecoder::Key key = KeyDecoder::decode(expected.bytes, expected.moreMayFollow);
    EXPECT_EQ(key.length, expected.length);
    if (expected.length != 0) {
        EXPECT_EQ(key.name, expected.name);
        EXPECT_EQ(key.modifiers, expected.modifiers);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                             return std::string(info.param.what);
                         });

// Bytes no terminal sends, with more of them still to come: every run is cut into keys
// no longer than the longest key, so none waits for ever for the rest of itself.
struct HostileCase {
    const char* what;
    std::string bytes;
};

std::string repeated(std::string_view piece, std::size_t times) {
    std::string bytes;
    for (std::size_t i = 0; i < times; ++i) {
        bytes += piece;
    }
    return bytes;
}

void PrintTo(const HostileCase& hostileCase, std::ostream* out) {
    *out << hostileCase.what;
}

const HostileCase kHostile[] = {
    {"escapes", std::string(5000, '\x1b')},
    {"escapesBeforeABracket", std::string(5000, '\x1b') + "["},
    {"unterminatedCsi", "\x1b[" + repeated("1;", 2500)},
    {"unterminatedSs3", "\x1bO" + std::string(5000, '1')},
    {"unterminatedOsc", "\x1b]0;" + std::string(5000, 'x')},
    {"endlessOscNumber", "\x1b]" + std::string(5000, '1')},
    {"unterminatedAttributes", "\x1b[?" + repeated("1;", 2500)},
    {"altBeforeUnterminatedCsi", "\x1b\x1b[" + std::string(5000, '?')},
    {"mixedOpenings", repeated("\x1b\x1b[\x1bO\x1b[[\xf0\x9f", 700)},
    {"strayContinuations", std::string(5000, '\x80')},
};

class HostileBytes : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileBytes, EveryKeyEndsWithinTheLongestKey) {
    std::string_view bytes = GetParam().bytes;
    while (bytes.size() >= KeyDecoder::kLongestKey) {
        const KeyDecoder::Key key = KeyDecoder::decode(bytes, true);
        ASSERT_GE(key.length, 1U) << bytes.size() << " bytes left";
        ASSERT_LE(key.length, KeyDecoder::kLongestKey);
        bytes.remove_prefix(key.length);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, HostileBytes, testing::ValuesIn(kHostile),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
