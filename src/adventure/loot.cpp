/*
 * Decides what a slain enemy leaves. rollDropRarity climbs a rarity ladder with a fresh percentile
 * draw at each step, and dropLoot turns a non-negative rarity into a weapon or an armour piece at
 * the hero's level.
 */
#include "adventure/loot.h"

#include "items/armor.h"
#include "items/weapon.h"

namespace {

// The draw (1 to 100) must exceed the threshold at index r to reach rarity r.
constexpr int kRarityThresholds[] = {20, 35, 55, 75, 92};

int percentile(Generator& generator) {
    return generator.below(100) + 1;
}

} // namespace

int rollDropRarity(Generator& generator) {
    // Draws of 50, 40 and then 10 pass 20 and 35 but fail 55, which gives rarity 1. Passing all
    // five thresholds gives 4.
    int rarity = -1;
    for (const int threshold : kRarityThresholds) {
        if (percentile(generator) <= threshold) {
            break;
        }
        ++rarity;
    }
    return rarity;
}

std::optional<LootDropped> dropLoot(Generator& generator, Character& hero) {
    const int rarity = rollDropRarity(generator);
    if (rarity < 0) {
        return std::nullopt;
    }
    // 51 to 100 gives a weapon, and 1 to 50 gives armour.
    if (percentile(generator) > 50) {
        const Weapon tempW(generator, hero.getLevel(), rarity);
        hero.addItem(tempW);
        return LootDropped{true};
    }
    const Armor tempA(generator, hero.getLevel(), rarity);
    hero.addItem(tempA);
    return LootDropped{false};
}
