#include "items/armor.h"

#include <array>
#include <utility>

#include "core/generator.h"
#include "core/int_math.h"
#include "items/name_tables.h"
#include "save/save_format.h"
#include "screens/standard_text.h"

namespace {

// The type's name, looked up when shown rather than kept in every piece: a big roster
// carries a great many armour pieces.
const char* typeNameOf(int type) {
    static const std::array<const char*, 4> names = {"Head", "Chest", "Arms", "Legs"};
    if (type < 0 || type >= static_cast<int>(names.size())) {
        return "";
    }
    return names[static_cast<std::size_t>(type)];
}

} // namespace

Armor::Armor(Generator& generator, int baseLevel, int rarity)
    : Item(generator, ArmorType, baseLevel, rarity) {
    // Unlike the weapon's, the draw itself spans the rarity: modulo (rarity + 1) * base level.
    // The sums are taken wide: a hand-edited save can make the base level nearly the
    // largest int.
    const long long steps = rarity + 1LL;
    defence = clampToInt(generator.below(clampToInt(steps * baseLevel)) + 5 * steps);
    type = generator.below(4);
    setName(pickName(generator, armorNames));
    defence = clampToInt(defence + rarityBonus(rarity, baseLevel));
}

Armor::Armor(int type, int defence, std::string name, int level, int buyValue, int sellValue,
             int rarity)
    : Item(ArmorType, std::move(name), level, buyValue, sellValue, rarity), type(type),
      defence(defence) {}

std::string Armor::getTypeName() const {
    return typeNameOf(type);
}

std::unique_ptr<Item> Armor::clone() const {
    return std::make_unique<Armor>(*this);
}

std::string Armor::toString() const {
    return itemLine(row());
}

ArmorRow Armor::row() const {
    return ArmorRow{getName(), typeNameOf(type), getLevel(), getRarity(), defence};
}

std::string Armor::toSaveString() const {
    return recordText(saveRecord());
}

ArmorRecord Armor::saveRecord() const {
    return {.itemType = getItemType(),
            .name = getName(),
            .level = getLevel(),
            .rarity = getRarity(),
            .buyValue = getBuyValue(),
            .sellValue = getSellValue(),
            .defence = defence,
            .type = type};
}
