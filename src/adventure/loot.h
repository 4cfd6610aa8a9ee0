#pragma once

#include "characters/character.h"
#include "console/console.h"
#include "core/generator.h"

// What a slain enemy leaves behind: nothing, or a weapon or an armour piece of the
// hero's own level.

// Chained percentile draws, each above its threshold to climb one rarity higher;
// -1 when the first fails (no drop).
int rollDropRarity(Generator& generator);

// Rolls the rarity and, on a drop, the kind; puts the piece into the hero's inventory
// and says which kind it was.
void dropLoot(Console& console, Generator& generator, Character& hero);
