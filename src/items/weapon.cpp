#include "items/weapon.h"

#include <utility>

#include "core/generator.h"
#include "core/int_math.h"
#include "items/name_tables.h"
#include "save/save_format.h"
#include "screens/standard_text.h"

Weapon::Weapon(Generator& generator, int baseLevel, int rarity)
    : Item(generator, WeaponType, baseLevel, rarity) {
    // The damage draw goes by the base level, not by the level just drawn. The sums are
    // taken wide: a hand-edited save can make the base level nearly the largest int.
    const long long steps = rarity + 1LL;
    damageMax = clampToInt(generator.below(baseLevel) * steps + 5 * steps);
    setName(pickName(generator, weaponNames));
    damageMax = clampToInt(damageMax + rarityBonus(rarity, baseLevel));
    damageMin = damageMax / 2;
}

Weapon::Weapon(int damageMin, int damageMax, std::string name, int level, int buyValue,
               int sellValue, int rarity)
    : Item(WeaponType, std::move(name), level, buyValue, sellValue, rarity), damageMin(damageMin),
      damageMax(damageMax) {}

std::unique_ptr<Item> Weapon::clone() const {
    return std::make_unique<Weapon>(*this);
}

std::string Weapon::toString() const {
    return itemLine(row());
}

WeaponRow Weapon::row() const {
    return WeaponRow{getName(), getLevel(), getRarity(), damageMin, damageMax};
}

std::string Weapon::toSaveString() const {
    return recordText(saveRecord());
}

WeaponRecord Weapon::saveRecord() const {
    return {.itemType = getItemType(),
            .name = getName(),
            .level = getLevel(),
            .rarity = getRarity(),
            .buyValue = getBuyValue(),
            .sellValue = getSellValue(),
            .damageMin = damageMin,
            .damageMax = damageMax};
}
