#pragma once

#include <string>

#include "characters/character.h"

// The figures of a test hero, as its save record holds them. Whatever a test leaves
// out is what a new hero has right after creation (level 1, rested), and a hero left
// unnamed is Ann, so a test names only what matters to it: makeHero({.gold = 4}),
// saveBlock({.level = 0}). Rebuilding a hero gives it full stamina whatever is stored.
using HeroFigures = HeroRecord;

inline HeroFigures named(HeroFigures figures) {
    if (figures.name.empty()) {
        figures.name = "Ann";
    }
    return figures;
}

// A hero as a save file would rebuild it: the hp stays, the derived figures are
// computed from the stats, nothing is equipped or carried.
inline Character makeHero(const HeroFigures& figures = {}) {
    return Character(named(figures));
}

// The records of equipment slots that were never filled, as the save file holds them.
inline const std::string kEmptyWeaponRecord = "-1 Empty 0 -1 0 0 0 0 ";
inline const std::string kEmptyArmorRecord = "-1 Empty 0 -1 0 0 0 -1 ";

// The first save-file line of a hero with nothing equipped, written out by hand (not by
// the game) so that a test compares the game's bytes with an independent copy. The
// name goes in as it is: give one without blanks, quotes or backslashes.
inline std::string saveLine(const HeroFigures& unnamed = {}) {
    const HeroFigures figures = named(unnamed);
    std::string line = std::string(figures.name) + " ";
    for (const int number :
         {figures.distanceTravelled, figures.gold, figures.level, figures.exp, figures.strength,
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
