/*
 * Tests that SaveFile writes a roster of Characters to a text file and loads it back. Each test
 * either saves through SaveFile or writes raw text with writeWholeFile, then reads the file as
 * text with readWholeFile or through load. It then checks the text, LoadResult.roster and
 * LoadResult.error, which is empty on success. Each hero takes three lines: the hero with the
 * equipped items, then the carried weapons, then the carried armour. save returns nothing on
 * success and the reason on failure. A fixture gives each test a fresh temporary folder with a
 * SaveFile bound to characters.txt inside it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "save/save_file.h"
#include "support/hero_builder.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The exact error that load reports when the file holds no hero at all: an empty file, blank lines
// only, or a byte-order mark alone.
const std::string kNothingLoaded =
    "Error in the system! No characters were loaded or the file is empty!";
// The first line saveLine gives for a default hero; the tests expect it to load with the name Ann,
// and saving makeHero({.name = "Ann"}) writes it followed by two empty lines.
const std::string kAnnLine1 = saveLine();
// What a Windows editor may put at the start of a file.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// A save file as it is written again after a load: the never-filled slots, read back as
// empty pieces of their slot's class, give their item type as a weapon's or armour's.
std::string withLoadedEmptySlots(std::string text) {
    // Each pair holds an empty-slot record as first written and the form a load gives it back: the
    // same record led by item type 0 in a weapon slot and 1 in an armour slot.
    for (const auto& [empty, loaded] :
         {std::pair{kEmptyWeaponRecord, std::string("0 Empty 0 -1 0 0 0 0 ")},
          std::pair{kEmptyArmorRecord, std::string("1 Empty 0 -1 0 0 0 -1 ")}}) {
        // Replaces every occurrence, scanning left to right from the start of the last
        // replacement.
        for (auto at = text.find(empty); at != std::string::npos; at = text.find(empty, at)) {
            text.replace(at, empty.size(), loaded);
        }
    }
    return text;
}

// Lists the entries of a folder, so a test can check that nothing but the save file is left beside
// it.
std::vector<std::string> namesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The carried items in the order a load gives them back: weapons, then armour.
std::vector<const Item*> carriedInFileOrder(const Character& hero) {
    std::vector<const Item*> items;
    for (const int kind : {0, 1}) {
        for (int i = 0; i < hero.getInventorySize(); ++i) {
            if (hero.getItem(i)->getItemType() == kind) {
                items.push_back(hero.getItem(i));
            }
        }
    }
    return items;
}

// An empty slot (rarity -1) comes back as an empty piece of its slot's class.
void expectSameItem(const Item& loaded, const Item& saved) {
    // An empty slot's saved item type need not match the loaded one (a fresh empty record carries
    // -1), so the expected type comes from the saved object's class instead.
    if (saved.getRarity() == -1) {
        EXPECT_EQ(loaded.getItemType(), dynamic_cast<const Weapon*>(&saved) != nullptr
                                            ? Item::WeaponType
                                            : Item::ArmorType);
    } else {
        EXPECT_EQ(loaded.getItemType(), saved.getItemType());
    }
    EXPECT_EQ(loaded.getName(), saved.getName());
    EXPECT_EQ(loaded.getLevel(), saved.getLevel());
    EXPECT_EQ(loaded.getRarity(), saved.getRarity());
    EXPECT_EQ(loaded.getBuyValue(), saved.getBuyValue());
    EXPECT_EQ(loaded.getSellValue(), saved.getSellValue());
    // The class must survive the round trip; ASSERT_NE returns only from this helper, so
    // comparisons of the hero's other items still run.
    if (const auto* weapon = dynamic_cast<const Weapon*>(&saved)) {
        const auto* loadedWeapon = dynamic_cast<const Weapon*>(&loaded);
        ASSERT_NE(loadedWeapon, nullptr) << saved.getName();
        EXPECT_EQ(loadedWeapon->getDamageMin(), weapon->getDamageMin());
        EXPECT_EQ(loadedWeapon->getDamageMax(), weapon->getDamageMax());
    } else {
        // The reference cast throws std::bad_cast if saved is neither Weapon nor Armor; the tests
        // only pass these two.
        const auto& armor = dynamic_cast<const Armor&>(saved);
        const auto* loadedArmor = dynamic_cast<const Armor*>(&loaded);
        ASSERT_NE(loadedArmor, nullptr) << saved.getName();
        EXPECT_EQ(loadedArmor->getDefence(), armor.getDefence());
        EXPECT_EQ(loadedArmor->getType(), armor.getType());
        EXPECT_EQ(loadedArmor->getTypeName(), armor.getTypeName());
    }
}

void expectSameHero(const Character& loaded, const Character& saved) {
    // Every failure reported below is labelled with the saved hero's name.
    SCOPED_TRACE("hero \"" + saved.getName() + "\"");
    EXPECT_EQ(loaded.getName(), saved.getName());
    // Gathers all figures into one vector, so a single EXPECT_EQ shows every mismatch at once; the
    // derived ones (hpMax, staminaMax, damage, defence, accuracy, luck) check that a load
    // recomputes them as the saved hero had them.
    const auto figures = [](const Character& hero) {
        return std::vector<int>{hero.getDistanceTravelled(),
                                hero.getGold(),
                                hero.getLevel(),
                                hero.getExp(),
                                hero.getExpNext(),
                                hero.getHp(),
                                hero.getHpMax(),
                                hero.getStamina(),
                                hero.getStaminaMax(),
                                hero.getDamageMin(),
                                hero.getDamageMax(),
                                hero.getDefence(),
                                hero.getAccuracy(),
                                hero.getLuck(),
                                hero.getStatPoints(),
                                hero.getStrength(),
                                hero.getVitality(),
                                hero.getDexterity(),
                                hero.getIntelligence()};
    };
    EXPECT_EQ(figures(loaded), figures(saved));
    expectSameItem(loaded.getWeapon(), saved.getWeapon());
    expectSameItem(loaded.getHeadArmor(), saved.getHeadArmor());
    expectSameItem(loaded.getChestArmor(), saved.getChestArmor());
    expectSameItem(loaded.getArmsArmor(), saved.getArmsArmor());
    expectSameItem(loaded.getLegsArmor(), saved.getLegsArmor());
    const auto loadedItems = carriedInFileOrder(loaded);
    const auto savedItems = carriedInFileOrder(saved);
    // Sizes must match before loadedItems is indexed with savedItems' indices below.
    ASSERT_EQ(loaded.getInventorySize(), saved.getInventorySize());
    for (std::size_t i = 0; i < savedItems.size(); ++i) {
        expectSameItem(*loadedItems[i], *savedItems[i]);
    }
}

// Members are initialised in declaration order: dir must exist before path names a file in it, and
// path before saveFile is bound to it.
class SaveFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("characters.txt");
    SaveFile saveFile{path};

    std::string damaged(int line, const std::string& what) const {
        return "The save file \"" + path + "\" is damaged at line " + std::to_string(line) + ": " +
               what + ".";
    }
};

TEST_F(SaveFileTest, AnnsFirstSave) {
    ASSERT_FALSE(saveFile.save({makeHero({.name = "Ann"})}));
    EXPECT_EQ(readWholeFile(path), kAnnLine1 + "\n\n\n");
    EXPECT_THAT(namesIn(dir.path()), ElementsAre("characters.txt"));
}

// A save that need not outlast the game (a replay's) is the same file, written without
// waiting for the disk.
TEST_F(SaveFileTest, ASaveForThisRunOnlyWritesTheSameFile) {
    const std::string other = dir.file("replayed.txt");
    // Only the content and the absence of leftovers can be checked here; the durability mode
    // changes nothing that is visible in the file.
    ASSERT_FALSE(SaveFile(other, SaveDurability::ForThisRunOnly).save({makeHero({.name = "Ann"})}));
    EXPECT_EQ(readWholeFile(other), kAnnLine1 + "\n\n\n");
    EXPECT_THAT(namesIn(dir.path()), ElementsAre("replayed.txt"));
}

// Every case overwrites the same file: save, load, compare hero by hero, then save the loaded
// roster and expect the first text again, apart from the empty-slot item types.
TEST_F(SaveFileTest, AwkwardRostersComeBackAsTheyWereSaved) {
    // The quotes and backslash force the name to be quoted and escaped. Gold is negative, and the
    // hp of 500 must come back as stored.
    Character quoted = makeHero({.name = "Sir \"Quoted\" \\ Ann",
                                 .distanceTravelled = 7,
                                 .gold = -5,
                                 .level = 3,
                                 .exp = 40,
                                 .strength = 9,
                                 .vitality = 11,
                                 .dexterity = 8,
                                 .intelligence = 6,
                                 .hp = 500,
                                 .stamina = 2,
                                 .statPoints = 4});
    // Weapon takes damageMin, damageMax, name, level, buyValue, sellValue, rarity, so this axe is
    // written as "0 \"Iron Axe\" 2 1 23 11 3 7 ". Armor takes armour type, defence, name, level,
    // buyValue, sellValue, rarity.
    quoted.setWeapon(Weapon(3, 7, "Iron Axe", 2, 23, 11, 1));
    // Pieces stored in a slot their type does not name stay in that slot.
    quoted.setHeadArmor(Armor(1, 6, "Chaos Armor", 4, 45, 22, 1));
    // A legs piece (type 3) worn on the arms, with a name holding quotes and a backslash.
    quoted.setArmsArmor(Armor(3, 2, "\"Zendyr\" \\ Armor", 1, 1, 0, 0));
    quoted.addItem(Armor(0, 4, "Iron Armor", 1, 1, 0, 0));
    // Leading and trailing blanks, an empty name and a blank-only name must all survive quoting.
    quoted.addItem(Weapon(2, 5, " lead and trail ", 1, 12, 6, 1));
    quoted.addItem(Armor(2, 9, "", 3, 3, 1, 0));
    quoted.addItem(Weapon(1, 2, "   ", 1, 1, 0, 0));

    Character hoarder = makeHero({.name = "   "});
    // Every third item is armour. Armour types cycle through 0–3 and rarities through 0–4, and i =
    // 0 gives an item whose level and values are all 0.
    for (int i = 0; i < 12; ++i) {
        if (i % 3 == 0) {
            hoarder.addItem(Armor(i % 4, i, "Steel Armor", i, i * 10, i * 5, i % 5));
        } else {
            hoarder.addItem(Weapon(i, i + 2, "Short Sword", i, i * 10, i * 5, i % 5));
        }
    }

    // Figures at INT_MAX and INT_MIN must be written and read at full width, and the derived
    // figures must come back equal to the saved hero's, whatever they compute to.
    Character extreme = makeHero({.name = "Max",
                                  .distanceTravelled = INT_MAX,
                                  .gold = INT_MIN,
                                  .level = INT_MAX,
                                  .exp = INT_MAX,
                                  .strength = INT_MAX,
                                  .vitality = INT_MAX,
                                  .dexterity = INT_MAX,
                                  .intelligence = INT_MAX,
                                  .hp = INT_MAX,
                                  .stamina = INT_MAX,
                                  .statPoints = INT_MAX});
    extreme.setLegsArmor(Armor(3, INT_MAX, "Legs", INT_MAX, INT_MAX, INT_MAX, 4));

    struct Case {
        const char* what;
        std::vector<Character> roster;
    };
    const Case cases[] = {
        {"one new hero", {makeHero({.name = "Ann"})}},
        {"names with blanks, quotes and backslashes; items mixed and misplaced",
         {quoted, makeHero({.name = " Bob"}), makeHero({.name = "Cid "}),
          makeHero({.name = "back\\slash"})}},
        {"a blank-only name and many items", {hoarder, makeHero({.name = "Eve"})}},
        {"figures at the ends of the int range", {extreme}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty optional means the save succeeded.
        ASSERT_FALSE(saveFile.save(c.roster));
        const std::string firstSave = readWholeFile(path);
        const LoadResult loaded = saveFile.load();
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        ASSERT_EQ(loaded.roster.size(), c.roster.size());
        for (std::size_t i = 0; i < c.roster.size(); ++i) {
            expectSameHero(loaded.roster[i], c.roster[i]);
        }
        ASSERT_FALSE(saveFile.save(loaded.roster));
        // Saving what was loaded must reproduce the file byte for byte, once the empty slots' item
        // types are mapped as a load gives them.
        EXPECT_EQ(readWholeFile(path), withLoadedEmptySlots(firstSave));
    }
}

// The file is read a chunk at a time: lines that run across the end of a chunk, and a
// line longer than several chunks, come back whole.
TEST_F(SaveFileTest, LinesAcrossTheFilesReadsComeBackWhole) {
    // Produces 400 heroes carrying 0 to 8 weapon-and-armour pairs each (i % 9), so line lengths
    // vary.
    std::vector<Character> roster;
    for (int i = 0; i < 400; ++i) {
        Character hero = makeHero({.name = "Hero " + std::to_string(i)});
        for (int j = 0; j < i % 9; ++j) {
            hero.addItem(Weapon(j, j + 4, "Gladius Scythe", j + 1, 30 + j, 15, j % 5));
            hero.addItem(Armor(j % 4, j, "Ringdyngir Armor", j + 1, 20 + j, 10, j % 5));
        }
        roster.push_back(std::move(hero));
    }
    Character hoarder = makeHero({.name = "Hoarder"});
    // A single weapon line of 5000 records, far longer than the 64 KiB figure used below.
    for (int j = 0; j < 5000; ++j) {
        hoarder.addItem(Weapon(j, j + 1, "Calamity Edge", j, j, j / 2, j % 5));
    }
    // Placed in the middle, so 200 heroes must still be read correctly after the long line.
    roster.insert(roster.begin() + 200, std::move(hoarder));
    ASSERT_FALSE(saveFile.save(roster));
    const std::string firstSave = readWholeFile(path);
    // At least 4 × 64 × 1024 = 262144 bytes, so the load has to cross many read boundaries.
    ASSERT_GT(firstSave.size(), 4U * 64 * 1024);
    const LoadResult loaded = saveFile.load();
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    ASSERT_EQ(loaded.roster.size(), roster.size());
    for (std::size_t i = 0; i < roster.size(); ++i) {
        expectSameHero(loaded.roster[i], roster[i]);
    }
    ASSERT_FALSE(saveFile.save(loaded.roster));
    EXPECT_EQ(readWholeFile(path), withLoadedEmptySlots(firstSave));
}

TEST_F(SaveFileTest, CarriedWeaponsComeFirstInTheirOrder) {
    Character hero = makeHero({.name = "Ann"});
    hero.addItem(Armor(0, 4, "A1", 1, 1, 0, 0));
    hero.addItem(Weapon(2, 5, "W1", 1, 1, 0, 0));
    hero.addItem(Armor(1, 4, "A2", 1, 1, 0, 0));
    hero.addItem(Weapon(2, 5, "W2", 1, 1, 0, 0));
    ASSERT_FALSE(saveFile.save({hero}));
    // Weapon W1 is written as "0 W1 1 0 1 0 2 5": item type 0, name, level 1, rarity 0, buy 1,
    // sell 0, damage 2–5. Armour A1 ends with defence 4 and armour type 0.
    EXPECT_EQ(readWholeFile(path), kAnnLine1 + "\n0 W1 1 0 1 0 2 5 0 W2 1 0 1 0 2 5 \n" +
                                       "1 A1 1 0 1 0 4 0 1 A2 1 0 1 0 4 1 \n");
    const LoadResult loaded = saveFile.load();
    ASSERT_EQ(loaded.roster.size(), 1U);
    std::vector<std::string> names;
    for (int i = 0; i < loaded.roster[0].getInventorySize(); ++i) {
        names.push_back(loaded.roster[0].getItem(i)->getName());
    }
    // After a load the inventory follows the file: the weapons first, then the armour, losing the
    // mixed order in which they were added.
    EXPECT_THAT(names, ElementsAre("W1", "W2", "A1", "A2"));
}

TEST_F(SaveFileTest, StoredHpStaysAndStaminaIsRecomputed) {
    // A hand-edited weapon record of item type -1 still holds a real weapon.
    writeWholeFile(path, std::string("Ann 0 100 1 0 5 10 6 5 7 3 0 -1 Blade 2 1 23 11 4 9 ") +
                             "1 Cap 2 1 23 11 4 1 " + kEmptyArmorRecord + kEmptyArmorRecord +
                             kEmptyArmorRecord + "\n\n\n");
    // Ann's line holds distance 0, gold 100, level 1, exp 0, strength 5, vitality 10, dexterity 6,
    // intelligence 5, hp 7, stamina 3, stat points 0. Blade is level 2, rarity 1, buy 23, sell 11,
    // damage 4–9; Cap has defence 4 and armour type 1.
    const LoadResult loaded = saveFile.load();
    ASSERT_EQ(loaded.roster.size(), 1U);
    const Character& ann = loaded.roster[0];
    // The stored hp of 7 is kept even though it is below the maximum.
    EXPECT_EQ(ann.getHp(), 7);
    EXPECT_EQ(ann.getHpMax(), 35);
    // The stored stamina of 3 is not used: the loaded hero has 14.
    EXPECT_EQ(ann.getStamina(), 14);
    // A chest piece stored in the head position is worn on the head, named by its type.
    EXPECT_EQ(ann.getHeadArmor().getName(), "Cap");
    EXPECT_EQ(ann.getHeadArmor().getType(), 1);
    EXPECT_EQ(ann.getHeadArmor().getTypeName(), "Chest");
    EXPECT_EQ(ann.getHeadArmor().getItemType(), 1);
    // Whatever item type a record gives, the piece is its slot's class: emptiness is
    // rarity -1.
    EXPECT_EQ(ann.getChestArmor().getItemType(), Item::ArmorType);
    EXPECT_EQ(ann.getChestArmor().getRarity(), -1);
    EXPECT_EQ(ann.getWeapon().getItemType(), Item::WeaponType);
    EXPECT_EQ(ann.getWeapon().getName(), "Blade");
    EXPECT_EQ(ann.getWeapon().getDamageMax(), 9);
}

TEST_F(SaveFileTest, WhatEachFileGives) {
    // Each case writes the content, loads it, and compares the error and each hero as its name
    // followed by its carried items' names, all "|"-joined.
    const std::string bobLine1 = saveLine({.name = "Bob"});
    // A weapon record for the second line, and an armour record (defence 2, armour type 0) for the
    // third.
    const std::string axe = "0 \"Iron Axe\" 2 1 23 11 3 7 ";
    const std::string cap = "1 Cap 1 0 1 0 2 0 ";
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> heroes; // name and carried items, "|"-joined
        std::string error;
    };
    const Case cases[] = {
        {"empty file", "", {}, kNothingLoaded},
        {"one blank line", "\n", {}, kNothingLoaded},
        {"a byte-order mark alone", kByteOrderMark, {}, kNothingLoaded},
        {"a byte-order mark before the first hero",
         kByteOrderMark + kAnnLine1 + "\n\n\n",
         {"Ann"},
         ""},
        {"a byte-order mark before a quoted name",
         kByteOrderMark + saveLine({.name = "\"Ann Lee\""}) + "\r\n\r\n\r\n",
         {"Ann Lee"},
         ""},
        {"a byte-order mark inside the file is text",
         kAnnLine1 + "\n\n\n" + kByteOrderMark + bobLine1 + "\n\n\n",
         {"Ann", "\xEF\xBB\xBF"
                 "Bob"},
         ""},
        {"blank lines after the last hero",
         kAnnLine1 + "\n\n\n" + bobLine1 + "\n\n\n\n \t\n\r\n\n",
         {"Ann", "Bob"},
         ""},
        {"a blank line between heroes",
         kAnnLine1 + "\n\n\n\n" + bobLine1 + "\n\n\n",
         {},
         damaged(4, "expected the hero's name")},
        {"blank lines, then a hero",
         std::string("\n\n") + kAnnLine1 + "\n\n\n",
         {},
         damaged(1, "expected the hero's name")},
        {"garbage on line 1",
         "hello world\n\n\n",
         {},
         damaged(1, "expected the hero's distance travelled (a whole number)")},
        {"unclosed quoted name",
         "\"Ann 0 100 1 0 5 10 6 5 35 14 0\n\n\n",
         {},
         damaged(1, "expected the hero's name")},
        {"gold beyond the int range",
         "Ann 0 99999999999 1 0 5 10 6 5 35 14 0 \n\n\n",
         {},
         damaged(1, "expected the hero's gold (a whole number)")},
        {"level 0", saveBlock({.level = 0}), {}, damaged(1, "the hero's level is 0, below 1")},
        {"line 1 without its armour",
         "Ann 0 100 1 0 5 10 6 5 35 14 0 " + kEmptyWeaponRecord + "\n\n\n",
         {},
         damaged(1, "expected the head armour's item type (a whole number)")},
        {"line 1 with a record cut short",
         kAnnLine1.substr(0, kAnnLine1.size() - 4) + "\n\n\n",
         {},
         damaged(1, "expected the legs armour's armour type (a whole number)")},
        {"text after the last record",
         kAnnLine1 + "extra\n\n\n",
         {},
         damaged(1, "unexpected text after the legs armour's record")},
        {"second hero damaged: nothing is loaded",
         kAnnLine1 + "\n\n\nBob 0 100\n\n\n",
         {},
         damaged(4, "expected the hero's level (a whole number)")},
        {"block cut short after line 1", kAnnLine1 + "\n", {"Ann"}, ""},
        {"block cut short after line 2", bobLine1 + "\n" + axe + "\n", {"Bob|Iron Axe"}, ""},
        {"blanks only on lines 2 and 3", kAnnLine1 + "\n  \n \t\n", {"Ann"}, ""},
        {"a garbled level starts line 2",
         kAnnLine1 + "\n0 Axe x 1 23 11 3 7 " + axe + axe + "\n" + cap + "\n",
         {},
         damaged(2, "expected the weapon's level (a whole number)")},
        {"a record cut short ends line 2",
         kAnnLine1 + "\n" + axe + "0 Broken 1 \n" + cap + "\n",
         {},
         damaged(2, "expected the weapon's rarity (a whole number)")},
        {"a record running into the next on line 2",
         kAnnLine1 + "\n" + axe + "0 Broken 1 " + axe + "\n" + cap + "\n",
         {},
         damaged(2, "expected the weapon's buy value (a whole number)")},
        {"text where an armour record belongs on line 3",
         kAnnLine1 + "\n\n" + cap + "junk " + cap + "\n" + bobLine1 + "\n\n\n",
         {},
         damaged(3, "expected the armour's item type (a whole number)")},
        {"an unclosed quoted name on the second hero's line 3",
         kAnnLine1 + "\n\n\n" + bobLine1 + "\n\n1 \"Cap 1 0 1 0 2 0 \n",
         {},
         damaged(6, "expected the armour's name")},
        {"an armour type beyond the int range on line 3",
         kAnnLine1 + "\n\n1 Cap 1 0 1 0 2 2147483648 \n",
         {},
         damaged(3, "expected the armour's armour type (a whole number)")},
        {"CRLF line ends",
         kAnnLine1 + "\r\n" + axe + "\r\n" + cap + "\r\n" + bobLine1 + "\r\n\r\n\r\n",
         {"Ann|Iron Axe|Cap", "Bob"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeWholeFile(path, c.content);
        const LoadResult loaded = saveFile.load();
        // An empty expected error means the load must succeed.
        EXPECT_EQ(loaded.error, c.error);
        std::vector<std::string> heroes;
        for (const auto& hero : loaded.roster) {
            std::string entry = hero.getName();
            for (int i = 0; i < hero.getInventorySize(); ++i) {
                entry += "|" + hero.getItem(i)->getName();
            }
            heroes.push_back(entry);
        }
        EXPECT_EQ(heroes, c.heroes);
    }
}

TEST_F(SaveFileTest, CarriedItemsReadAfterCrlfKeepTheirLastField) {
    // Each item line ends with its last number directly before "\r\n", with no trailing blank, so
    // the reader must stop a number at the carriage return.
    writeWholeFile(path, kAnnLine1 + "\r\n0 Axe 2 1 23 11 3 7\r\n1 Cap 1 0 1 0 2 3\r\n");
    const LoadResult loaded = saveFile.load();
    ASSERT_EQ(loaded.roster.size(), 1U);
    ASSERT_EQ(loaded.roster[0].getInventorySize(), 2);
    EXPECT_EQ(dynamic_cast<const Weapon&>(*loaded.roster[0].getItem(0)).getDamageMax(), 7);
    // Armour type 3 is named "Legs".
    EXPECT_EQ(dynamic_cast<const Armor&>(*loaded.roster[0].getItem(1)).getTypeName(), "Legs");
}

TEST_F(SaveFileTest, AFailedSaveLeavesThePreviousOneAsItWas) {
    ASSERT_FALSE(saveFile.save({makeHero({.name = "Ann"})}));
    const std::string previous = readWholeFile(path);
    const std::vector<Character> bigger = {makeHero({.name = "Ann"}), makeHero({.name = "Bob"})};

    // A folder that is not there stops the save before it starts.
    const std::string nowhere = dir.file("gone/characters.txt");
    // The parent folder is missing, so not even the temporary file can be made.
    const auto blocked = SaveFile(nowhere).save(bigger);
    ASSERT_TRUE(blocked);
    EXPECT_THAT(*blocked, StartsWith("could not create \"" + nowhere + "."));
    // The reason is the system's own words (POSIX's are checked in save_file_posix_test).
    EXPECT_THAT(*blocked, HasSubstr(".tmp\" ("));

    // A directory in the save file's place is refused before anything is written.
    const TempDir other;
    // Binds a SaveFile to a folder that already exists.
    const SaveFile intoDirectory(other.path().string());
    const auto refused = intoDirectory.save(bigger);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, "\"" + other.path().string() + "\" is a directory");
    // The folder stays empty, so not even a temporary file was created in it.
    EXPECT_THAT(namesIn(other.path()), ElementsAre());

    // Neither failure may touch the earlier save or leave anything beside it.
    EXPECT_EQ(readWholeFile(path), previous);
    EXPECT_THAT(namesIn(dir.path()), ElementsAre("characters.txt"));
}

TEST_F(SaveFileTest, AnythingAtThePathExists) {
    EXPECT_FALSE(saveFile.exists());
    // A folder at the path counts as existing; load then refuses it, with an empty roster.
    std::filesystem::create_directory(path);
    EXPECT_TRUE(saveFile.exists());
    const LoadResult loaded = saveFile.load();
    EXPECT_EQ(loaded.error, "The save file \"" + path + "\" is a directory, not a regular file.");
    EXPECT_TRUE(loaded.roster.empty());
}

} // namespace
