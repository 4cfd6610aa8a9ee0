#include "items/item.h"

#include <utility>

#include "core/generator.h"
#include "core/int_math.h"

namespace {

// level + rarity + level x rarity x 10, stopping at the ends of the int range: the
// level comes from the hero's, which a hand-edited save can set near the largest int.
int buyValueOf(int level, int rarity) {
    const long long product = clampToInt(static_cast<long long>(level) * rarity);
    return clampToInt(static_cast<long long>(level) + rarity + 10 * product);
}

} // namespace

Item::Item(Generator& generator, int itemType, int baseLevel, int rarity)
    : name("Random"), itemType(itemType), level(generator.below(saturatingAdd(baseLevel, 2)) + 1),
      buyValue(buyValueOf(level, rarity)), sellValue(buyValue / 2), rarity(rarity) {}

Item::Item(int itemType, std::string&& name, int level, int buyValue, int sellValue, int rarity)
    : name(std::move(name)), itemType(itemType), level(level), buyValue(buyValue),
      sellValue(sellValue), rarity(rarity) {}

long long Item::rarityBonus(int rarity, int baseLevel) {
    if (rarity == 3) {
        return 5LL * baseLevel;
    }
    if (rarity == 4) {
        return 10LL * baseLevel;
    }
    return 0;
}
