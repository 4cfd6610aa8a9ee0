#include "items/armor.h"

#include <array>
#include <sstream>
#include <utility>

#include "console/generator.h"
#include "items/name_tables.h"
#include "items/save_name.h"

namespace {

// "Head", "Chest", "Arms" or "Legs"; empty for any other type.
std::string typeNameOf(int type) {
    static const std::array<const char*, 4> names = {"Head", "Chest", "Arms", "Legs"};
    if (type < 0 || type >= static_cast<int>(names.size())) {
        return "";
    }
    return names[static_cast<std::size_t>(type)];
}

} // namespace

Armor::Armor(Generator& generator, int baseLevel, int rarity)
    : Item(generator, 1, baseLevel, rarity) {
    // Unlike the weapon's, the draw itself spans the rarity: modulo (rarity + 1) * base level.
    defence = generator.below((rarity + 1) * baseLevel) + 5 * (rarity + 1);
    type = generator.below(4);
    typeName = typeNameOf(type);
    setName(pickName(generator, armorNames));
    if (rarity == 3) {
        defence += 5 * baseLevel;
    } else if (rarity == 4) {
        defence += 10 * baseLevel;
    }
}

Armor::Armor(int type, int defence, std::string name, int level, int buyValue, int sellValue,
             int rarity)
    : Item(1, std::move(name), level, buyValue, sellValue, rarity), type(type),
      typeName(typeNameOf(type)), defence(defence) {}

std::unique_ptr<Item> Armor::clone() const {
    return std::make_unique<Armor>(*this);
}

std::string Armor::toString() const {
    std::ostringstream text;
    text << getName() << " | Type: " << typeName << " | Lvl: " << getLevel()
         << " | Rarity: " << getRarity() << " | Def: " << defence;
    return text.str();
}

std::string Armor::toSaveString() const {
    std::ostringstream record;
    record << getItemType() << ' ' << saveName(getName()) << ' ' << getLevel() << ' ' << getRarity()
           << ' ' << getBuyValue() << ' ' << getSellValue() << ' ' << defence << ' ' << type << ' ';
    return record.str();
}
