#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "characters/character.h"
#include "save/load_result.h"
#include "save/save_lines.h"

// The roster as the save file holds it: a block of three lines per hero (the hero and
// its equipment, its carried weapons, its carried armour), written and read through the
// record tables of save_format.h.

// Appends the hero's whole block, each of its three lines ended.
void appendHeroBlock(std::string& text, const Character& hero);

// Line 1 of a block: the hero and its equipment. Returns what is wrong with the line,
// or an empty text when hero holds the line's hero.
std::string readHeroLine(std::string_view line, Character& hero);

// The pieces of lines 2 and 3 of a block, gathered before they go into the hero's
// inventory in one step: its slots are then made once, at their final size. Kept from
// block to block, so that gathering reuses the same memory.
struct CarriedPieces {
    std::vector<Weapon> weapons;
    std::vector<Armor> armour;

    // Line 2 or line 3: records one after another, to the end of the line. Returns
    // what is wrong with the line, or an empty text. A record that does not read
    // completely is damage, like on line 1: dropping it and what follows would lose
    // those items for good at the next save.
    std::string readWeapons(std::string_view line);
    std::string readArmour(std::string_view line);
    // Moves everything gathered into the hero's inventory, weapons first.
    void handTo(Character& hero);
};

// Reads the whole roster or nothing, line by line, each block judged as it comes: a
// roster comes back only when every hero could be read. shownName is the save's name,
// quoted, as the messages about it give it.
LoadResult readRoster(SaveLines& lines, const std::string& shownName);
