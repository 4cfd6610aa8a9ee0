#pragma once

#include <optional>

#include "characters/character.h"
#include "core/generator.h"
#include "screens/battle_screens.h"

// What a slain enemy leaves behind: nothing, or a weapon or an armour piece of the
// hero's own level.

// Chained percentile draws, each above its threshold to climb one rarity higher;
// -1 when the first fails (no drop).
int rollDropRarity(Generator& generator);

// Rolls the rarity and, on a drop, the kind; puts the piece into the hero's inventory.
// What dropped, if anything.
std::optional<LootDropped> dropLoot(Generator& generator, Character& hero);
