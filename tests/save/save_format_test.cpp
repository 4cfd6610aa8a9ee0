/*
 * Checks that appendRecord writes each record kind as the exact text of the save format, and that
 * RecordReader reads that text back into an equal record; both directions run from the one table
 * kCases. Fields are separated by single spaces, and each record ends with a space. Names are
 * quoted when they hold blanks or are empty, with quotes and backslashes escaped. A third test
 * checks the message the reader gives for the first field it cannot read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>

#include "save/save_format.h"

namespace {

using AnyRecord = std::variant<HeroRecord, WeaponRecord, ArmorRecord, HeroLineRecord>;

// Each record beside the text the file holds for it: the writer must give the text and
// the reader must give the record back.
struct Case {
    AnyRecord record;
    std::string text;
};

// The hero fields run: name, distance, gold, level, exp, strength, vitality, dexterity,
// intelligence, hp, stamina, stat points. Item records run: item type, name, level, rarity, buy,
// sell, then damage min and max, or defence and armour type. Default records show the empty
// values: item type -1, rarity -1 and armour type -1.
const Case kCases[] = {
    {HeroRecord{.name = "Ann"}, "Ann 0 100 1 0 5 10 6 5 35 14 0 "},
    {HeroRecord{.name = "Sir Bo",
                .distanceTravelled = 3,
                .gold = 4,
                .level = 5,
                .exp = 6,
                .strength = 7,
                .vitality = 8,
                .dexterity = 9,
                .intelligence = 10,
                .hp = 11,
                .stamina = 12,
                .statPoints = 13},
     "\"Sir Bo\" 3 4 5 6 7 8 9 10 11 12 13 "},
    {HeroRecord{.name = "say\"hi\\", .gold = INT_MAX, .hp = INT_MIN},
     R"("say\"hi\\" 0 2147483647 1 0 5 10 6 5 -2147483648 14 0 )"},
    {WeaponRecord{}, "-1 Empty 0 -1 0 0 0 0 "},
    {WeaponRecord{.itemType = 0,
                  .name = "Iron Axe",
                  .level = 2,
                  .rarity = 1,
                  .buyValue = 23,
                  .sellValue = 11,
                  .damageMin = 3,
                  .damageMax = 7},
     "0 \"Iron Axe\" 2 1 23 11 3 7 "},
    {ArmorRecord{}, "-1 Empty 0 -1 0 0 0 -1 "},
    {ArmorRecord{.itemType = 1,
                 .name = "Chaos Armor",
                 .level = 2,
                 .rarity = 1,
                 .buyValue = 23,
                 .sellValue = 11,
                 .defence = 12,
                 .type = 1},
     "1 \"Chaos Armor\" 2 1 23 11 12 1 "},
    {ArmorRecord{.itemType = 1, .name = "", .level = 1000000, .defence = 10000},
     "1 \"\" 1000000 -1 0 0 10000 -1 "},
    {HeroLineRecord{.hero = {.name = "Ann"},
                    .weapon = {},
                    .armour = {{}, {.itemType = 1, .name = "Cap", .type = 0}, {}, {}}},
     "Ann 0 100 1 0 5 10 6 5 35 14 0 -1 Empty 0 -1 0 0 0 0 -1 Empty 0 -1 0 0 0 -1 "
     "1 Cap 0 -1 0 0 0 0 -1 Empty 0 -1 0 0 0 -1 -1 Empty 0 -1 0 0 0 -1 "},
};

TEST(SaveFormat, EachRecordIsWrittenAsItsLine) {
    for (const Case& c : kCases) {
        // The prefix checks that appendRecord appends to the text rather than replacing it.
        std::string text = "before ";
        std::visit([&](const auto& record) { appendRecord(text, record); }, c.record);
        EXPECT_EQ(text, "before " + c.text);
    }
}

TEST(SaveFormat, EachLineIsReadBackAsItsRecord) {
    for (const Case& c : kCases) {
        RecordReader reader(c.text);
        // One buffer per name the record holds: six for a hero line (hero, weapon, four armour
        // pieces), one for the other kinds.
        std::string unescaped[6];
        AnyRecord read = c.record;
        std::visit(
            [&](auto& record) {
                // Copying c.record only selects the matching alternative; clearing it makes sure
                // the compared values come from the reader.
                record = {};
                if constexpr (std::is_same_v<std::decay_t<decltype(record)>, HeroLineRecord>) {
                    reader.read(record, unescaped);
                } else {
                    reader.read(record, unescaped[0]);
                }
            },
            read);
        EXPECT_TRUE(reader.ok()) << c.text << ": " << reader.getMissing();
        // After a whole record, only the trailing blank may remain.
        EXPECT_TRUE(reader.onlyBlanksLeft()) << c.text;
        EXPECT_TRUE(read == c.record) << c.text;
    }
}

// The first field that cannot be read is named, with its owner; nothing after it is read.
TEST(SaveFormat, ADamagedLineNamesItsFirstMissingField) {
    struct Damage {
        std::string line;
        std::string missing;
    };
    // The cases cover an empty line, an unclosed quote, a non-number, 2147483648 (one past
    // INT_MAX), and lines that stop inside the equipped items' records.
    const Damage cases[] = {
        {"", "the hero's name"},
        {"\"Ann", "the hero's name"},
        {"Ann 0 100 x", "the hero's level (a whole number)"},
        {"Ann 0 100 1 0 5 10 6 5 35 14 2147483648", "the hero's stat points (a whole number)"},
        {"Ann 0 100 1 0 5 10 6 5 35 14 0 -1", "the equipped weapon's name"},
        {"Ann 0 100 1 0 5 10 6 5 35 14 0 -1 Empty 0 -1 0 0 0 0 -1 Empty 0 -1 0 0",
         "the head armour's defence (a whole number)"},
        {"Ann 0 100 1 0 5 10 6 5 35 14 0 -1 Empty 0 -1 0 0 0 0 -1 Empty 0 -1 0 0 0 -1 "
         "-1 Empty 0 -1 0 0 0 -1 -1 Empty 0 -1 0 0 0 -1 -1 Empty 0 -1 0 0 0",
         "the legs armour's armour type (a whole number)"},
    };
    for (const Damage& c : cases) {
        RecordReader reader(c.line);
        HeroLineRecord record;
        std::string unescaped[6];
        reader.read(record, unescaped);
        EXPECT_EQ(reader.getMissing(), c.missing) << c.line;
    }
}

} // namespace
