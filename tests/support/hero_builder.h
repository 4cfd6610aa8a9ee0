#pragma once

#include <string>

#include "characters/character.h"

// The figures of a test hero. Whatever a test leaves out is what a new hero has right
// after creation (level 1, rested), so a test names only what matters to it:
// makeHero({.gold = 4}), saveBlock({.level = 0}).
struct HeroFigures {
    std::string name = "Ann";
    int distance = 0;
    int gold = 100;
    int level = 1;
    int exp = 0;
    int strength = 5;
    int vitality = 10;
    int dexterity = 6;
    int intelligence = 5;
    int hp = 35;
    // Rebuilding a hero gives it full stamina whatever is stored here.
    int stamina = 14;
    int statPoints = 0;
};

// A hero as a save file would rebuild it: the hp stays, the derived figures are
// computed from the stats, nothing is equipped or carried.
inline Character makeHero(const HeroFigures& figures = {}) {
    return Character(figures.name, figures.distance, figures.gold, figures.level, figures.exp,
                     figures.strength, figures.vitality, figures.dexterity, figures.intelligence,
                     figures.hp, figures.stamina, figures.statPoints);
}

// The records of equipment slots that were never filled, as the save file holds them.
inline const std::string kEmptyWeaponRecord = "-1 Empty 0 -1 0 0 0 0 ";
inline const std::string kEmptyArmorRecord = "-1 Empty 0 -1 0 0 0 -1 ";

// The first save-file line of a hero with nothing equipped, written out by hand (not by
// the game) so that a test compares the game's bytes with an independent copy. The
// name goes in as it is: give one without blanks, quotes or backslashes.
inline std::string saveLine(const HeroFigures& figures = {}) {
    std::string line = figures.name + " ";
    for (const int number :
         {figures.distance, figures.gold, figures.level, figures.exp, figures.strength,
          figures.vitality, figures.dexterity, figures.intelligence, figures.hp, figures.stamina,
          figures.statPoints}) {
        line += std::to_string(number) + " ";
    }
    return line + kEmptyWeaponRecord + kEmptyArmorRecord + kEmptyArmorRecord + kEmptyArmorRecord +
           kEmptyArmorRecord;
}

// A hero's whole block of the save file (its line, then two empty lines of carried
// weapons and armour): a save file of one hero, or one hero's part of a longer one.
inline std::string saveBlock(const HeroFigures& figures = {}) {
    return saveLine(figures) + "\n\n\n";
}
