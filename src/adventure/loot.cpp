#include "adventure/loot.h"

#include <ostream>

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
    int rarity = -1;
    for (const int threshold : kRarityThresholds) {
        if (percentile(generator) <= threshold) {
            break;
        }
        ++rarity;
    }
    return rarity;
}

void dropLoot(Console& console, Generator& generator, Character& hero) {
    const int rarity = rollDropRarity(generator);
    if (rarity < 0) {
        return;
    }
    if (percentile(generator) > 50) {
        const Weapon tempW(generator, hero.getLevel(), rarity);
        hero.addItem(tempW);
        console.out() << "Weapon drop!\n";
    } else {
        const Armor tempA(generator, hero.getLevel(), rarity);
        hero.addItem(tempA);
        console.out() << "Armor drop!\n";
    }
}
