#include "save/roster_format.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "save/save_format.h"
#include "save/save_name.h"

namespace {

const char* const kNothingLoaded =
    "Error in the system! No characters were loaded or the file is empty!";

// Every record becomes its class's piece through the load constructor, whatever item
// type it claims: an empty slot comes back as an empty piece of rarity -1 that says it
// is a weapon or an armour piece.
Weapon pieceFrom(const WeaponRecord& record) {
    return Weapon(record.damageMin, record.damageMax, std::string(record.name), record.level,
                  record.buyValue, record.sellValue, record.rarity);
}

Armor pieceFrom(const ArmorRecord& record) {
    return Armor(record.type, record.defence, std::string(record.name), record.level,
                 record.buyValue, record.sellValue, record.rarity);
}

template <typename Record, typename Piece>
std::string readCarried(std::string_view line, const char* owner, std::vector<Piece>& pieces) {
    RecordReader reader(line);
    reader.setOwner(owner);
    Record record;
    std::string unescaped;
    while (!reader.onlyBlanksLeft()) {
        reader.read(record, unescaped);
        if (!reader.ok()) {
            return "expected " + reader.getMissing();
        }
        pieces.push_back(pieceFrom(record));
    }
    return "";
}

bool isBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), isSaveBlank);
}

// Reads on past blank lines; true when nothing but blank lines follows (a read that
// fails is reported after the loop). Otherwise the blank line in hand is the damage.
bool onlyBlankLinesFollow(SaveLines& lines) {
    std::string_view next;
    while (lines.next(next)) {
        if (!isBlank(next)) {
            return false;
        }
    }
    return true;
}

LoadResult readEveryBlock(SaveLines& lines, const std::string& shownName) {
    const auto damagedAt = [&shownName](std::size_t line, const std::string& damage) {
        return LoadResult{{},
                          "The save file " + shownName + " is damaged at line " +
                              std::to_string(line) + ": " + damage + "."};
    };
    LoadResult result;
    CarriedPieces carried;
    std::size_t lineNumber = 0;
    std::string_view line;
    while (lines.next(line)) {
        Character hero;
        ++lineNumber;
        // Blank lines after the last hero (an editor's final line end) end the file;
        // a blank line before another hero is damage at its own line.
        if (isBlank(line) && onlyBlankLinesFollow(lines)) {
            break;
        }
        std::string damage = readHeroLine(line, hero);
        // A block cut short at the end of the file simply carries less.
        if (damage.empty() && lines.next(line)) {
            ++lineNumber;
            damage = carried.readWeapons(line);
            if (damage.empty() && lines.next(line)) {
                ++lineNumber;
                damage = carried.readArmour(line);
            }
        }
        if (!damage.empty()) {
            return damagedAt(lineNumber, damage);
        }
        carried.handTo(hero);
        result.roster.push_back(std::move(hero));
    }
    if (!lines.getError().empty()) {
        return {{},
                "The save file " + shownName + " could not be read (" + lines.getError() + ")."};
    }
    if (result.roster.empty()) {
        return {{}, kNothingLoaded};
    }
    return result;
}

} // namespace

LoadResult readRoster(SaveLines& lines, const std::string& shownName) {
    try {
        return readEveryBlock(lines, shownName);
    } catch (const std::bad_alloc&) {
        return {.roster = {},
                .error = "The save file " + shownName +
                         " is too large to load: the game ran out of memory.",
                .outOfMemory = true};
    } catch (const std::length_error&) {
        return {{},
                "The save file " + shownName + " is too large to load: it holds more " +
                    "than the game can keep."};
    }
}

void appendHeroBlock(std::string& text, const Character& hero) {
    appendRecord(text, hero.saveRecord());
    text += '\n';
    // Two walks, weapons then armour, so that the file holds them apart. Carried items
    // of any other kind are not written.
    hero.forEachCarried([&](const auto& item) {
        if (item.getItemType() == Item::WeaponType) {
            appendRecord(text, item.saveRecord());
        }
    });
    text += '\n';
    hero.forEachCarried([&](const auto& item) {
        if (item.getItemType() == Item::ArmorType) {
            appendRecord(text, item.saveRecord());
        }
    });
    text += '\n';
}

std::string readHeroLine(std::string_view line, Character& hero) {
    RecordReader reader(line);
    HeroLineRecord record;
    std::string unescaped[6];
    reader.read(record, unescaped);
    if (!reader.ok()) {
        return "expected " + reader.getMissing();
    }
    if (record.hero.level < 1) {
        return "the hero's level is " + std::to_string(record.hero.level) + ", below 1";
    }
    if (!reader.onlyBlanksLeft()) {
        return "unexpected text after the legs armour's record";
    }
    hero = Character(record.hero);
    // The slot follows the record's position, whatever type the piece claims.
    hero.setWeapon(pieceFrom(record.weapon));
    hero.setHeadArmor(pieceFrom(record.armour[0]));
    hero.setChestArmor(pieceFrom(record.armour[1]));
    hero.setArmsArmor(pieceFrom(record.armour[2]));
    hero.setLegsArmor(pieceFrom(record.armour[3]));
    return "";
}

std::string CarriedPieces::readWeapons(std::string_view line) {
    return readCarried<WeaponRecord>(line, "the weapon's ", weapons);
}

std::string CarriedPieces::readArmour(std::string_view line) {
    return readCarried<ArmorRecord>(line, "the armour's ", armour);
}

void CarriedPieces::handTo(Character& hero) {
    hero.reserveItems(static_cast<int>(weapons.size() + armour.size()));
    for (Weapon& weapon : weapons) {
        hero.addItem(std::move(weapon));
    }
    for (Armor& piece : armour) {
        hero.addItem(std::move(piece));
    }
    weapons.clear();
    armour.clear();
}
