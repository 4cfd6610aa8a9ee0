/*
 * Checks the replay file format end to end: how replay_text escapes bytes a line cannot hold, how
 * ReplayWriter's records read back through readReplay, and which line readReplay names when it
 * refuses a file. Writer tests build a file in a string stream and read it back, comparing
 * version, seed, starting save, events and the file line of each event. Parameterised DamagedCase
 * tables pair a broken text with the line and the reason of its refusal. They cover the first
 * format and the second, which keeps the saves the game read during play.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "replay/replay_reader.h"
#include "replay/replay_text.h"
#include "replay/replay_writer.h"

namespace {

using Kind = ReplayEvent::Kind;

// The four header lines of the first format, 47 bytes, with seed 7 and no starting save.
const std::string kHeader = "angelseal replay 1\ngame 1.0.0\nseed 7\nsave none\n";

TEST(ReplayText, EscapesWhatALineCannotHoldAndReadsItBack) {
    const std::string bytes = std::string("a\\b\tc\r\n\x7f \xc3\xab"
                                          " end ");
    const std::string text = replay_text::escape(bytes);
    // Backslash is doubled; tab, carriage return and DEL become \x escapes; the line end becomes
    // \n. Inner spaces and UTF-8 bytes stay raw, and only the trailing space is escaped so that it
    // survives.
    EXPECT_EQ(text, "a\\\\b\\x09c\\x0d\\n\\x7f \xc3\xab end\\x20");
    EXPECT_EQ(replay_text::unescape(text), bytes);
}

TEST(ReplayWriter, WritesWhatTheReaderReadsBack) {
    std::ostringstream file;
    // 4294967295 is the largest 32-bit unsigned seed; one more is refused in kDamaged.
    ReplayWriter writer(file, "1.0.0", 4294967295U, std::string("Ann 0 1\n\nlast \\ line"));
    writer.hurry(3);
    writer.key();
    writer.line("Zo\xc3\xab ");
    writer.line("");
    // A last answer without a line end, as a pipe's input may end.
    writer.lastPart("2");
    const ReplayReading reading = readReplay(file.str());
    ASSERT_TRUE(reading.replay) << reading.damagedLine << ": " << reading.damage;
    const Replay& replay = *reading.replay;
    const std::vector<ReplayEvent> events = replay.events.unpacked();
    EXPECT_EQ(replay.gameVersion, "1.0.0");
    EXPECT_EQ(replay.seed, 4294967295U);
    EXPECT_EQ(replay.startingSave, std::string("Ann 0 1\n\nlast \\ line"));
    ASSERT_EQ(events.size(), 5U);
    EXPECT_EQ(events[0].kind, Kind::Hurry);
    EXPECT_EQ(events[0].count, 3);
    EXPECT_EQ(events[1].kind, Kind::Key);
    EXPECT_EQ(events[2].text, "Zo\xc3\xab ");
    EXPECT_EQ(events[3].kind, Kind::Line);
    EXPECT_EQ(events[3].text, "");
    EXPECT_EQ(events[4].kind, Kind::LastPart);
    EXPECT_EQ(events[4].fileLine, 12);
}

// The saves the game read during play, each where it read it: a long line in parts, and
// none when there was no file.
TEST(ReplayWriter, WritesTheSavesReadDuringPlayWhereTheGameReadThem) {
    // A first line of 10004 bytes, which is written as three parts of at most 4 KiB, then two
    // empty lines.
    const std::string longLine = "Ann " + std::string(10000, '7') + "\n\n\n";
    std::ostringstream file;
    ReplayWriter writer(file, "1.0.0", 7, std::nullopt);
    writer.line("7");
    writer.load(longLine);
    writer.key();
    writer.load(std::nullopt);
    writer.lastPart("7");
    writer.load(std::string("Bo\\b 1\r\n"));
    writer.key();
    const ReplayReading reading = readReplay(file.str());
    ASSERT_TRUE(reading.replay) << reading.damagedLine << ": " << reading.damage;
    EXPECT_TRUE(reading.replay->recordsLoads);
    const std::vector<ReplayEvent> events = reading.replay->events.unpacked();
    ASSERT_EQ(events.size(), 7U);
    EXPECT_EQ(events[1].kind, Kind::Load);
    EXPECT_FALSE(events[1].saveMissing);
    EXPECT_EQ(events[1].text, longLine);
    EXPECT_EQ(events[1].fileLine, 6);
    // Its line in three parts of at most 4 KiB, then the two empty lines.
    EXPECT_EQ(events[2].fileLine, 12);
    EXPECT_EQ(events[3].kind, Kind::Load);
    EXPECT_TRUE(events[3].saveMissing);
    // The load on 6, its parts on 7 to 9 and its empty lines on 10 and 11 put the key on 12, the
    // missing save on 13 and the last part on 14.
    EXPECT_EQ(events[4].fileLine, 14);
    EXPECT_EQ(events[5].text, "Bo\\b 1\r\n");
    // The second save's load on 15 and its one part on 16 put the key on 17.
    EXPECT_EQ(events[6].fileLine, 17);
}

// A replay of the first format knows nothing of the saves its game read: they were the
// ones it wrote itself.
TEST(ReplayReader, ReadsTheFirstFormatAsItAlwaysDid) {
    const ReplayReading reading = readReplay(kHeader + "l 7\nk\n");
    ASSERT_TRUE(reading.replay) << reading.damage;
    EXPECT_FALSE(reading.replay->recordsLoads);
    EXPECT_EQ(reading.replay->events.unpacked().at(1).fileLine, 6);
}

TEST(ReplayReader, TakesWindowsLineEnds) {
    const ReplayReading reading =
        readReplay("angelseal replay 1\r\ngame 1.0.0\r\nseed 7\r\nsave none\r\nl 1\r\nk\r\n");
    ASSERT_TRUE(reading.replay) << reading.damage;
    EXPECT_EQ(reading.replay->events.unpacked().at(0).text, "1");
}

// A damaged text, the file line its refusal must name, and words the reason must contain.
struct DamagedCase {
    const char* name;
    std::string text;
    int line;
    const char* why;
};

void PrintTo(const DamagedCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

// Lines count from 1. A fault in the header names the faulty header line, while a header cut short
// names its first missing line, 3 here.
const DamagedCase kDamaged[] = {
    {"empty", "", 1, "not a replay"},
    {"another file", "Ann 0 100 1\n", 1, "not a replay"},
    {"a later format", "angelseal replay 3\ngame 1.0.0\n", 1, "another format"},
    {"header cut short", "angelseal replay 1\ngame 1.0.0\n", 3, "ends before its header"},
    {"no version", "angelseal replay 1\nversion 1\nseed 7\nsave none\n", 2, "version"},
    {"seed too big", "angelseal replay 1\ngame 1.0.0\nseed 4294967296\nsave none\n", 3, "seed"},
    {"seed not a number", "angelseal replay 1\ngame 1.0.0\nseed -1\nsave none\n", 3, "seed"},
    {"no save line", "angelseal replay 1\ngame 1.0.0\nseed 1\nl 1\n", 4, "save"},
    {"save without check", "angelseal replay 1\ngame 1.0.0\nseed 1\nsave 3\ns 12\\n\n", 4, "save"},
    {"unknown record", kHeader + "l 1\nk\nx 2\n", 7, "not a record"},
    {"broken escape", kHeader + "l 1\nl a\\q\n", 6, "broken escape"},
    {"half an escape", kHeader + "l a\\x4\n", 5, "broken escape"},
    {"line end in an answer", kHeader + "l a\\nb\n", 5, "broken escape"},
    {"raw control byte", kHeader + "l a\tb\n", 5, "broken escape"},
    {"hurry without count", kHeader + "h\n", 5, "not a record"},
    {"hurry with a word", kHeader + "h x\n", 5, "count"},
    {"answer after the end", kHeader + "e 2\nk\nl 3\n", 7, "answer after the input's end"},
    {"line past the longest", kHeader + "l 1\nl " + std::string(kReplayMaxLineBytes, '1') + "\nk\n",
     6, "a line longer than 64 KiB"},
    {"no line end at all", std::string(kReplayMaxLineBytes * 3, '\0'), 1,
     "a line longer than 64 KiB"},
    {"too many inputs",
     kHeader +
         [] {
             std::string keys;
             for (std::size_t key = 0; key < kReplayMaxBytes / 2; ++key) {
                 keys += "k\n";
             }
             return keys;
         }(),
     4194285, "the file goes on past 8 MiB"},
    {"cut mid-line", kHeader + "l 1\nk\nl 2", 7, "cut short"},
};

// The header of a replay that keeps the saves read during play, and the record of one.
const std::string kLoadsHeader = "angelseal replay 2\ngame 1.0.0\nseed 7\nsave none\n";

// Writes one load with a fresh writer and cuts off the header, leaving the load's own lines for
// the cases below to alter.
std::string loadRecord(const std::string& save) {
    std::ostringstream file;
    ReplayWriter writer(file, "1.0.0", 7, std::nullopt);
    writer.load(save);
    return file.str().substr(kLoadsHeader.size());
}

// The load of a three-line save: its load line, then one part for each line.
const std::string kLoad = loadRecord("Ann 0 100\n\n\n");

// Replaces only the first occurrence of from.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

const DamagedCase kDamagedLoads[] = {
    {"a load in the first format", kHeader + "l 7\nload none\n", 6, "not a record"},
    {"a load without its check", kLoadsHeader + "l 7\nload 3\ns 12\\n\n", 6, "size and check"},
    {"a load of no size", kLoadsHeader + "load  00000000\n", 5, "size and check"},
    {"a load beyond any number", kLoadsHeader + "load 99999999999999999999999 00000000\n", 5,
     "size and check"},
    {"a load larger than a replay", kLoadsHeader + "load 8388609 00000000\ns a\n", 5,
     "larger than a replay may hold"},
    {"a load cut short", kLoadsHeader + kLoad.substr(0, kLoad.find("s \\n")), 5, "not the one"},
    {"a load cut before its last line end", kLoadsHeader + kLoad.substr(0, kLoad.size() - 1), 8,
     "cut short"},
    {"a load holding more", kLoadsHeader + kLoad + "s more\\n\nk\n", 5, "not the one"},
    {"a load with another hero", kLoadsHeader + replaced(kLoad, "100", "999") + "k\n", 5,
     "not the one"},
    {"a load with a broken escape", kLoadsHeader + "l 7\n" + replaced(kLoad, "s \\n", "s \\q"), 8,
     "broken escape"},
    {"a load with an empty part", kLoadsHeader + replaced(kLoad, "s \\n", "s "), 7,
     "broken escape"},
    {"an answer in a load", kLoadsHeader + replaced(kLoad, "s \\n", "l 1"), 5, "not the one"},
};

// A pipe's last answer without a line end may still be followed by the save it loads.
TEST(ReplayReader, TakesALoadAfterTheInputsEnd) {
    // e 7 ends the input, yet a load, a key and a missing save still follow, four events in all.
    const ReplayReading reading = readReplay(kLoadsHeader + "e 7\n" + kLoad + "k\nload none\n");
    ASSERT_TRUE(reading.replay) << reading.damage;
    EXPECT_EQ(reading.replay->events.size(), 4U);
}

class DamagedReplay : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedReplay, IsRefusedAtItsLine) {
    const DamagedCase& damaged = GetParam();
    // Each case must give no replay, the expected line, and a reason containing the expected
    // words.
    const ReplayReading reading = readReplay(damaged.text);
    EXPECT_FALSE(reading.replay);
    EXPECT_EQ(reading.damagedLine, damaged.line);
    EXPECT_THAT(reading.damage, testing::HasSubstr(damaged.why));
}

// Both tables run through the same test.
INSTANTIATE_TEST_SUITE_P(Files, DamagedReplay, testing::ValuesIn(kDamaged));
INSTANTIATE_TEST_SUITE_P(Loads, DamagedReplay, testing::ValuesIn(kDamagedLoads));

// A pipe's last answer without a line end is followed by the keys its game still took.
TEST(ReplayReader, TakesKeysAfterTheInputsEnd) {
    // After e, keys and hurries are still taken; the five events are l, e, k, h and k.
    const ReplayReading reading = readReplay(kHeader + "l Zed\ne 9\nk\nh 2\nk\n");
    ASSERT_TRUE(reading.replay) << reading.damage;
    EXPECT_EQ(reading.replay->events.size(), 5U);
}

// A refusal quotes a few bytes of a stranger's line, none of them a terminal obeys.
TEST(ReplayReader, QuotesLittleOfALineAndNothingATerminalObeys) {
    const ReplayReading reading =
        readReplay("angelseal replay 9\x1b]0;title\x07\x1b[2J" + std::string(500, 'x') + "\n");
    EXPECT_EQ(reading.damagedLine, 1);
    EXPECT_THAT(reading.damage, testing::HasSubstr("\"angelseal replay 9^[]0;title^G^[[2Jxxx"));
    EXPECT_EQ(reading.damage.find('\x1b'), std::string::npos);
    // The reason stays under 150 bytes however long the line.
    EXPECT_LT(reading.damage.size(), 150U);
}

TEST(ReplayReader, RefusesAStartingSaveThatWasChanged) {
    std::ostringstream file;
    ReplayWriter writer(file, "1.0.0", 7, std::string("Ann 0 100\n\n\n"));
    writer.line("0");
    std::string text = file.str();
    text.replace(text.find("100"), 3, "999");
    const ReplayReading reading = readReplay(text);
    EXPECT_FALSE(reading.replay);
    EXPECT_TRUE(reading.startingSaveAltered);
    EXPECT_EQ(reading.damagedLine, 4);
}

} // namespace
