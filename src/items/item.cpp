#include "items/item.h"

#include <utility>

#include "console/generator.h"

Item::Item(Generator& generator, int itemType, int baseLevel, int rarity)
    : itemType(itemType), name("Random"), level(generator.below(baseLevel + 2) + 1),
      buyValue(level + rarity + level * rarity * 10), sellValue(buyValue / 2), rarity(rarity) {}

Item::Item(int itemType, std::string name, int level, int buyValue, int sellValue, int rarity)
    : itemType(itemType), name(std::move(name)), level(level), buyValue(buyValue),
      sellValue(sellValue), rarity(rarity) {}
