#pragma once

#include <string>

#include "core/dyn_arr.h"

class Generator;

// The names generated weapons and armour pieces take, by a draw modulo the table's
// size. Filled once at start-up, before any item is generated.
extern DynArr<std::string> weaponNames;
extern DynArr<std::string> armorNames;

// Each appends its six names in their fixed order; a second call appends them again.
void buildWeaponNames();
void buildArmorNames();

// One draw modulo the table's size, taken on unsigned values, picks the name.
const std::string& pickName(Generator& generator, const DynArr<std::string>& names);
