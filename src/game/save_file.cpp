#include "game/save_file.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "core/visible_text.h"
#include "game/save_lines.h"
#include "game/save_temporary.h"
#include "items/save_name.h"
#include "platform/save_platform.h"

namespace {

const char* const kNothingLoaded =
    "Error in the system! No characters were loaded or the file is empty!";

// A path may come from a link's target, and so hold bytes a terminal would obey.
std::string inQuotes(const std::string& path) {
    std::string quoted = "\"";
    appendVisibleText(quoted, path);
    quoted += '"';
    return quoted;
}

// What a failed step was asked to do to which file, and why it failed, as in
// could not write "characters.txt.42-9f3a.tmp" (No space left on device).
std::string failureOf(const char* action, const std::string& file, const std::string& why) {
    return std::string(action) + " " + inQuotes(file) + " (" + why + ")";
}

// Writes the roster into the temporary file a few heroes at a time, so that the whole
// text never stands in memory next to the roster; three lines per hero.
std::optional<std::string> writeRoster(const save_platform::OpenFile& file,
                                       const std::vector<Character>& roster) {
    constexpr std::size_t kChunk = 64 * 1024;
    std::string text;
    text.reserve(kChunk * 2);
    for (std::size_t i = 0; i < roster.size(); ++i) {
        roster[i].appendSaveRecord(text);
        text += '\n';
        roster[i].appendInventorySaveRecords(text);
        text += '\n';
        if (text.size() >= kChunk || i + 1 == roster.size()) {
            if (auto why = save_platform::writeAll(file, text)) {
                return why;
            }
            text.clear();
        }
    }
    return std::nullopt;
}

// Fills the temporary file, gives it the permissions of the save it replaces and, for a
// save that must last, gets it onto the disk; closes it whatever happens. Returns the
// reason of a failure.
std::optional<std::string> fillAndClose(save_platform::OpenFile& file,
                                        const std::vector<Character>& roster,
                                        const save_platform::SaveSpot& spot,
                                        const std::string& temporary, SaveDurability durability) {
    std::optional<std::string> failure;
    if (const auto why = save_platform::matchPermissions(file, spot)) {
        failure = failureOf("could not set the permissions of", temporary, *why);
    } else if (const auto why = writeRoster(file, roster)) {
        failure = failureOf("could not write", temporary, *why);
    } else if (durability == SaveDurability::PowerCutSafe) {
        if (const auto why = save_platform::flushToDisk(file)) {
            failure = failureOf("could not flush", temporary, *why);
        }
    }
    const auto closed = file.close();
    if (closed && !failure) {
        failure = failureOf("could not close", temporary, *closed);
    }
    return failure;
}

// One item record as the file holds it; the last two fields are the damage range of a
// weapon, or the defence and the type of an armour piece. The name is seen where the
// line holds it, or in unescaped when it was written with escapes; so a record is
// filled where it stands and never copied.
struct ItemRecord {
    ItemRecord() = default;
    ItemRecord(const ItemRecord&) = delete;
    ItemRecord& operator=(const ItemRecord&) = delete;

    int itemType = 0;
    std::string_view name;
    std::string unescaped;
    int level = 0;
    int rarity = 0;
    int buyValue = 0;
    int sellValue = 0;
    int first = 0;
    int second = 0;
};

// The fields of one line, read in order. The first one that cannot be read is
// remembered by name for the message about a damaged file; nothing is read after it.
class LineFields {
public:
    explicit LineFields(std::string_view line) : rest(line) {}

    // Whose fields are being read: "the hero's ", "the head armour's "...
    std::string owner;

    bool ok() const { return missing.empty(); }
    const std::string& getMissing() const { return missing; }

    // A whole number as a stream would read it: blanks, one optional sign, digits, and
    // nothing beyond the int range.
    void number(int& value, const char* field) {
        if (ok() && !takeShortNumber(value)) {
            numberTheLongWay(value, field);
        }
    }
    void name(std::string_view& value, std::string& unescaped) {
        if (ok() && !takeSaveName(rest, value, unescaped)) {
            missing = owner + "name";
        }
    }
    bool onlyBlanksLeft() {
        skipBlanks();
        return rest.empty();
    }

private:
    void numberTheLongWay(int& value, const char* field) {
        skipBlanks();
        if (!takeNumber(value)) {
            missing = owner + field + " (a whole number)";
        }
    }

    // A number as the game writes it, after the blank that ends the field before: at
    // most nine digits, which need no range check. Anything else is read the long way.
    bool takeShortNumber(int& value) {
        if (rest.size() < 2 || rest[0] != ' ' || !isDigit(rest[1])) {
            return false;
        }
        constexpr std::size_t kMostDigits = 9;
        const std::size_t digitsEnd = std::min(rest.size(), kMostDigits + 1);
        std::size_t at = 1;
        int read = 0;
        do {
            read = read * 10 + (rest[at] - '0');
            ++at;
        } while (at < digitsEnd && isDigit(rest[at]));
        if (at < rest.size() && isDigit(rest[at])) {
            return false;
        }
        value = read;
        rest.remove_prefix(at);
        return true;
    }

    bool takeNumber(int& value) {
        const char* at = rest.data();
        const char* const end = at + rest.size();
        const bool negative = at != end && *at == '-';
        if (at != end && (*at == '-' || *at == '+')) {
            ++at;
        }
        if (at == end || !isDigit(*at)) {
            return false;
        }
        // Up to one past INT_MAX, so that INT_MIN reads and anything larger stops early.
        constexpr long long limit = 2147483648LL;
        long long magnitude = 0;
        for (; at != end && isDigit(*at); ++at) {
            magnitude = magnitude * 10 + (*at - '0');
            if (magnitude > limit) {
                return false;
            }
        }
        if (!negative && magnitude == limit) {
            return false;
        }
        value = static_cast<int>(negative ? -magnitude : magnitude);
        rest.remove_prefix(static_cast<std::size_t>(at - rest.data()));
        return true;
    }

    static bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

    // The white space a stream skips in the C locale: blank, \t \n \v \f \r.
    void skipBlanks() {
        std::size_t blanks = 0;
        while (blanks < rest.size() && isSaveBlank(rest[blanks])) {
            ++blanks;
        }
        rest.remove_prefix(blanks);
    }

    std::string_view rest;
    std::string missing;
};

struct RecordKind {
    const char* first;
    const char* second;
};
constexpr RecordKind kWeaponRecord{"lowest damage", "highest damage"};
constexpr RecordKind kArmorRecord{"defence", "armour type"};

void readItem(LineFields& fields, const RecordKind& kind, ItemRecord& record) {
    fields.number(record.itemType, "item type");
    fields.name(record.name, record.unescaped);
    fields.number(record.level, "level");
    fields.number(record.rarity, "rarity");
    fields.number(record.buyValue, "buy value");
    fields.number(record.sellValue, "sell value");
    fields.number(record.first, kind.first);
    fields.number(record.second, kind.second);
}

// Every record becomes its class's piece through the load constructor, whatever item
// type it claims: an empty slot comes back as an empty piece of rarity -1 that says it
// is a weapon or an armour piece.
Weapon weaponFrom(const ItemRecord& record) {
    return Weapon(record.first, record.second, std::string(record.name), record.level,
                  record.buyValue, record.sellValue, record.rarity);
}

Armor armorFrom(const ItemRecord& record) {
    return Armor(record.second, record.first, std::string(record.name), record.level,
                 record.buyValue, record.sellValue, record.rarity);
}

// Line 1 of a block: the hero and its equipment. Returns what is wrong with the line,
// or an empty text when hero holds the line's hero.
std::string readHero(std::string_view line, Character& hero) {
    static const char* const numberNames[] = {
        "distance travelled", "gold",         "level", "experience", "strength",   "vitality",
        "dexterity",          "intelligence", "hp",    "stamina",    "stat points"};
    static const char* const armorSlots[] = {"the head armour's ", "the chest armour's ",
                                             "the arms armour's ", "the legs armour's "};
    LineFields fields(line);
    fields.owner = "the hero's ";
    std::string_view name;
    std::string unescapedName;
    fields.name(name, unescapedName);
    int numbers[std::size(numberNames)] = {};
    for (std::size_t i = 0; i < std::size(numberNames); ++i) {
        fields.number(numbers[i], numberNames[i]);
    }
    fields.owner = "the equipped weapon's ";
    ItemRecord weapon;
    readItem(fields, kWeaponRecord, weapon);
    ItemRecord armor[std::size(armorSlots)];
    for (std::size_t i = 0; i < std::size(armorSlots); ++i) {
        fields.owner = armorSlots[i];
        readItem(fields, kArmorRecord, armor[i]);
    }
    if (!fields.ok()) {
        return "expected " + fields.getMissing();
    }
    const int level = numbers[2];
    if (level < 1) {
        return "the hero's level is " + std::to_string(level) + ", below 1";
    }
    if (!fields.onlyBlanksLeft()) {
        return "unexpected text after the legs armour's record";
    }
    hero = Character(std::string(name), numbers[0], numbers[1], level, numbers[3], numbers[4],
                     numbers[5], numbers[6], numbers[7], numbers[8], numbers[9], numbers[10]);
    // The slot follows the record's position, whatever type the piece claims.
    hero.setWeapon(weaponFrom(weapon));
    hero.setHeadArmor(armorFrom(armor[0]));
    hero.setChestArmor(armorFrom(armor[1]));
    hero.setArmsArmor(armorFrom(armor[2]));
    hero.setLegsArmor(armorFrom(armor[3]));
    return "";
}

// The pieces of lines 2 and 3 of a block, gathered before they go into the hero's
// inventory in one step: its slots are then made once, at their final size. Kept from
// block to block, so that gathering reuses the same memory.
struct CarriedPieces {
    std::vector<Weapon> weapons;
    std::vector<Armor> armor;

    void clear() {
        weapons.clear();
        armor.clear();
    }
    void handTo(Character& hero) {
        hero.reserveItems(static_cast<int>(weapons.size() + armor.size()));
        for (Weapon& weapon : weapons) {
            hero.addItem(std::move(weapon));
        }
        for (Armor& piece : armor) {
            hero.addItem(std::move(piece));
        }
        clear();
    }
};

// Line 2 or 3 of a block: carried items one record after another, to the end of the
// line. A record that does not read completely is damage, like on line 1: dropping it
// and what follows would lose those items for good at the next save.
template <typename Piece>
std::string readCarried(std::string_view line, const char* owner, const RecordKind& kind,
                        Piece (*pieceFrom)(const ItemRecord&), std::vector<Piece>& pieces) {
    LineFields fields(line);
    fields.owner = owner;
    ItemRecord record;
    while (!fields.onlyBlanksLeft()) {
        readItem(fields, kind, record);
        if (!fields.ok()) {
            return "expected " + fields.getMissing();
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

} // namespace

SaveFile::SaveFile(std::string path, SaveDurability durability)
    : path(std::move(path)), durability(durability) {}

bool SaveFile::exists() const {
    // A way that cannot be followed is something standing there; a link to nothing yet
    // is where the first save goes.
    save_platform::SaveSpot spot;
    return save_platform::reachSave(path, spot).has_value() ||
           save_platform::inspect(spot).kind != save_platform::PathKind::Missing;
}

bool SaveFile::holdsASave() const {
    save_platform::SaveSpot spot;
    return !save_platform::reachSave(path, spot) &&
           save_platform::inspect(spot).kind == save_platform::PathKind::Regular;
}

std::string SaveFile::lockPath() const {
    save_platform::SaveSpot spot;
    if (save_platform::reachSave(path, spot)) {
        return path + ".lock";
    }
    return spot.path() + ".lock";
}

std::string SaveFile::refusalAtStart() const {
    save_platform::SaveSpot spot;
    if (!save_platform::reachSave(path, spot) || spot.foreignLink.empty()) {
        return "";
    }
    return "Not started: " + inQuotes(spot.foreignLink) +
           " is a symbolic link of another user, which the game never follows; have it " +
           "removed or play in another folder (the game changed nothing).";
}

std::optional<std::string> SaveFile::save(const std::vector<Character>& roster) const {
    save_platform::letWritesFailInsteadOfSignalling();
    // A link keeps pointing at the save: the file it leads to is what gets replaced.
    save_platform::SaveSpot spot;
    if (const auto why = save_platform::reachSave(path, spot)) {
        return failureOf("could not follow the link", path, *why);
    }
    const std::string target = spot.path();
    const save_platform::PathInfo info = save_platform::inspect(spot);
    if (info.kind == save_platform::PathKind::Regular && info.readOnly) {
        return target + " is read-only";
    }
    if (info.kind == save_platform::PathKind::Directory) {
        return inQuotes(target) + " is a directory";
    }
    if (info.kind == save_platform::PathKind::Other) {
        return info.error.empty() ? inQuotes(target) + " is not a regular file"
                                  : failureOf("could not reach", target, info.error);
    }
    save_platform::OpenFile file;
    std::string temporary;
    if (const auto why = createSaveTemporary(spot, file, temporary)) {
        return failureOf("could not create", spot.pathOf(temporary), *why);
    }
    std::optional<std::string> failure =
        fillAndClose(file, roster, spot, spot.pathOf(temporary), durability);
    if (!failure) {
        if (const auto why = save_platform::replaceAtomically(spot, temporary)) {
            failure = failureOf("could not replace", target, *why);
        }
    }
    if (failure) {
        save_platform::removeFile(spot, temporary);
        return failure;
    }
    if (durability == SaveDurability::PowerCutSafe) {
        save_platform::syncFolder(spot);
    }
    removeLeftoverTemporaries(spot);
    return std::nullopt;
}

LoadResult SaveFile::load() const {
    try {
        return loadStreaming();
    } catch (const std::bad_alloc&) {
        return {.roster = {},
                .error = "The save file " + inQuotes(path) +
                         " is too large to load: the game ran out of memory.",
                .outOfMemory = true};
    } catch (const std::length_error&) {
        return {{},
                "The save file " + inQuotes(path) + " is too large to load: it holds more " +
                    "than the game can keep."};
    }
}

LoadResult SaveFile::loadStreaming() const {
    save_platform::prepareAllocatorForRoster();
    save_platform::SaveSpot spot;
    save_platform::OpenFile file;
    if (const auto why = save_platform::reachSave(path, spot)) {
        return {.roster = {},
                .error = "The save file " + inQuotes(path) + " could not be opened (" + *why + ").",
                .tooManyOpenFiles = save_platform::saysTooManyOpenFiles(*why)};
    }
    if (const auto why = save_platform::openForReading(spot, file)) {
        return {.roster = {},
                .error = "The save file " + inQuotes(path) + " " + *why + ".",
                .tooManyOpenFiles = save_platform::saysTooManyOpenFiles(*why)};
    }
    SaveLines lines(file);
    const auto damagedAt = [this](std::size_t line, const std::string& damage) {
        return LoadResult{{},
                          "The save file " + inQuotes(path) + " is damaged at line " +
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
        std::string damage = readHero(line, hero);
        // A block cut short at the end of the file simply carries less.
        if (damage.empty() && lines.next(line)) {
            ++lineNumber;
            damage = readCarried(line, "the weapon's ", kWeaponRecord, weaponFrom, carried.weapons);
            if (damage.empty() && lines.next(line)) {
                ++lineNumber;
                damage = readCarried(line, "the armour's ", kArmorRecord, armorFrom, carried.armor);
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
                "The save file " + inQuotes(path) + " could not be read (" + lines.getError() +
                    ")."};
    }
    if (result.roster.empty()) {
        return {{}, kNothingLoaded};
    }
    return result;
}
