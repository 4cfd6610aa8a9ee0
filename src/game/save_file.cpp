#include "game/save_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include "game/save_platform.h"
#include "items/save_name.h"

namespace {

const char* const kNothingLoaded =
    "Error in the system! No characters were loaded or the file is empty!";

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string rosterText(const std::vector<Character>& roster) {
    std::string text;
    for (const auto& hero : roster) {
        text += hero.toSaveString() + "\n" + hero.inventoryToSaveString() + "\n";
    }
    return text;
}

// What a failed step was asked to do to which file, and why it failed, as in
// could not write "characters.txt.42-9f3a.tmp" (No space left on device).
std::string failureOf(const char* action, const std::string& file, const std::string& why) {
    return std::string(action) + " " + quoted(file) + " (" + why + ")";
}

// Fills the temporary file, gives it the permissions of the save it replaces and gets
// it onto the disk; closes it whatever happens. Returns the reason of a failure.
std::optional<std::string> fillAndClose(save_platform::OpenFile& file, const std::string& text,
                                        const std::string& savePath, const std::string& temporary) {
    std::optional<std::string> failure;
    if (const auto why = save_platform::matchPermissions(file, savePath)) {
        failure = failureOf("could not set the permissions of", temporary, *why);
    } else if (const auto why = save_platform::writeAll(file, text)) {
        failure = failureOf("could not write", temporary, *why);
    } else if (const auto why = save_platform::flushToDisk(file)) {
        failure = failureOf("could not flush", temporary, *why);
    }
    const auto closed = file.close();
    if (closed && !failure) {
        failure = failureOf("could not close", temporary, *closed);
    }
    return failure;
}

// The folder the save file stands in: "." for a bare file name.
std::filesystem::path directoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// The process id at the start of a temporary file's name, or nothing when the name is
// not one of the save's temporaries: "<save>.<pid>.tmp" (older games) or
// "<save>.<pid>-<random>.tmp".
std::optional<std::uint64_t> ownerOfTemporary(const std::string& name, const std::string& prefix) {
    const std::string_view suffix = save_platform::kTemporarySuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    const std::string middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::string digits = middle.substr(0, middle.find('-'));
    if (digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoull(digits);
}

// A game killed in the middle of a save leaves its temporary file behind. Once a save
// has succeeded, the leftovers of games that no longer run are removed; a game that
// still runs keeps its own. A folder that cannot be read to the end is left as it is.
void removeLeftoverTemporaries(const std::string& target) {
    const std::string prefix =
        std::filesystem::path(save_platform::temporaryPrefix(target)).filename().string();
    std::error_code error;
    std::filesystem::directory_iterator entry(directoryOf(target), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const auto owner = ownerOfTemporary(entry->path().filename().string(), prefix);
        if (owner && *owner != save_platform::currentProcessId() &&
            !save_platform::processMayBeAlive(*owner)) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

// One item record as the file holds it; the last two fields are the damage range of a
// weapon, or the defence and the type of an armour piece.
struct ItemRecord {
    int itemType = 0;
    std::string name;
    int level = 0;
    int rarity = 0;
    int buyValue = 0;
    int sellValue = 0;
    int first = 0;
    int second = 0;
};

// The fields of one line, read in order. The first one that cannot be read is
// remembered by name for the message about a damaged file; nothing is read after it.
struct LineFields {
    explicit LineFields(const std::string& line) : in(line) {}

    std::istringstream in;
    // Whose fields are being read: "the hero's ", "the head armour's "...
    std::string owner;
    std::string missing;

    bool ok() const { return missing.empty(); }
    void number(int& value, const char* field) {
        if (ok() && !(in >> value)) {
            missing = owner + field + " (a whole number)";
        }
    }
    void name(std::string& value) {
        if (ok() && !readSaveName(in, value)) {
            missing = owner + "name";
        }
    }
    bool onlyBlanksLeft() {
        in >> std::ws;
        return in.eof();
    }
};

struct RecordKind {
    const char* first;
    const char* second;
};
constexpr RecordKind kWeaponRecord{"lowest damage", "highest damage"};
constexpr RecordKind kArmorRecord{"defence", "armour type"};

ItemRecord readItem(LineFields& fields, const RecordKind& kind) {
    ItemRecord record;
    fields.number(record.itemType, "item type");
    fields.name(record.name);
    fields.number(record.level, "level");
    fields.number(record.rarity, "rarity");
    fields.number(record.buyValue, "buy value");
    fields.number(record.sellValue, "sell value");
    fields.number(record.first, kind.first);
    fields.number(record.second, kind.second);
    return record;
}

Weapon weaponFrom(const ItemRecord& record) {
    return Weapon(record.first, record.second, record.name, record.level, record.buyValue,
                  record.sellValue, record.rarity);
}

Armor armorFrom(const ItemRecord& record) {
    return Armor(record.second, record.first, record.name, record.level, record.buyValue,
                 record.sellValue, record.rarity);
}

// An equipped record of item type -1 is a slot that was never filled; it comes back as
// the empty piece, so that a loaded hero saves exactly as it was saved.
Weapon equippedWeapon(const ItemRecord& record) {
    return record.itemType == -1 ? Weapon() : weaponFrom(record);
}

Armor equippedArmor(const ItemRecord& record) {
    return record.itemType == -1 ? Armor() : armorFrom(record);
}

// Line 1 of a block: the hero and its equipment. Returns what is wrong with the line,
// or an empty text when hero holds the line's hero.
std::string readHero(const std::string& line, Character& hero) {
    static const char* const numberNames[] = {
        "distance travelled", "gold",         "level", "experience", "strength",   "vitality",
        "dexterity",          "intelligence", "hp",    "stamina",    "stat points"};
    static const char* const armorSlots[] = {"the head armour's ", "the chest armour's ",
                                             "the arms armour's ", "the legs armour's "};
    LineFields fields(line);
    fields.owner = "the hero's ";
    std::string name;
    fields.name(name);
    int numbers[std::size(numberNames)] = {};
    for (std::size_t i = 0; i < std::size(numberNames); ++i) {
        fields.number(numbers[i], numberNames[i]);
    }
    fields.owner = "the equipped weapon's ";
    const ItemRecord weapon = readItem(fields, kWeaponRecord);
    ItemRecord armor[std::size(armorSlots)];
    for (std::size_t i = 0; i < std::size(armorSlots); ++i) {
        fields.owner = armorSlots[i];
        armor[i] = readItem(fields, kArmorRecord);
    }
    if (!fields.ok()) {
        return "expected " + fields.missing;
    }
    const int level = numbers[2];
    if (level < 1) {
        return "the hero's level is " + std::to_string(level) + ", below 1";
    }
    if (!fields.onlyBlanksLeft()) {
        return "unexpected text after the legs armour's record";
    }
    hero = Character(std::move(name), numbers[0], numbers[1], level, numbers[3], numbers[4],
                     numbers[5], numbers[6], numbers[7], numbers[8], numbers[9], numbers[10]);
    // The slot follows the record's position, whatever type the piece claims.
    hero.setWeapon(equippedWeapon(weapon));
    hero.setHeadArmor(equippedArmor(armor[0]));
    hero.setChestArmor(equippedArmor(armor[1]));
    hero.setArmsArmor(equippedArmor(armor[2]));
    hero.setLegsArmor(equippedArmor(armor[3]));
    return "";
}

// Line 2 or 3 of a block: carried items one record after another. A record cut short
// ends the line; what follows it on that line is dropped.
template <typename MakeItem>
void addCarried(const std::string& line, const RecordKind& kind, MakeItem makeItem,
                Character& hero) {
    LineFields fields(line);
    while (true) {
        const ItemRecord record = readItem(fields, kind);
        if (!fields.ok()) {
            return;
        }
        hero.addItem(makeItem(record));
    }
}

} // namespace

SaveFile::SaveFile(std::string path) : path(std::move(path)) {}

bool SaveFile::exists() const {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::optional<std::string> SaveFile::save(const std::vector<Character>& roster) const {
    save_platform::letWritesFailInsteadOfSignalling();
    const std::string text = rosterText(roster);
    save_platform::OpenFile file;
    std::string temporary;
    if (const auto why = save_platform::createExclusiveTemporary(path, file, temporary)) {
        return failureOf("could not create", temporary, *why);
    }
    std::optional<std::string> failure = fillAndClose(file, text, path, temporary);
    if (!failure) {
        if (const auto why = save_platform::replaceAtomically(temporary, path)) {
            failure = failureOf("could not replace", path, *why);
        }
    }
    if (failure) {
        save_platform::removeFile(temporary);
        return failure;
    }
    save_platform::syncFolderOf(path);
    removeLeftoverTemporaries(path);
    return std::nullopt;
}

LoadResult SaveFile::load() const {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return {{}, kNothingLoaded};
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // A file edited on Windows ends its lines with "\r\n".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    if (file.bad()) {
        return {{}, "The save file " + quoted(path) + " could not be read."};
    }
    LoadResult result;
    for (std::size_t first = 0; first < lines.size(); first += 3) {
        Character hero;
        const std::string damage = readHero(lines[first], hero);
        if (!damage.empty()) {
            return {{},
                    "The save file " + quoted(path) + " is damaged at line " +
                        std::to_string(first + 1) + ": " + damage + "."};
        }
        // A block cut short at the end of the file simply carries less.
        if (first + 1 < lines.size()) {
            addCarried(lines[first + 1], kWeaponRecord, weaponFrom, hero);
        }
        if (first + 2 < lines.size()) {
            addCarried(lines[first + 2], kArmorRecord, armorFrom, hero);
        }
        result.roster.push_back(std::move(hero));
    }
    if (result.roster.empty()) {
        return {{}, kNothingLoaded};
    }
    return result;
}
