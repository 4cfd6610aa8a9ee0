#include "game/save_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include "items/save_name.h"

namespace {

const char* const kNothingLoaded =
    "Error in the system! No characters were loaded or the file is empty!";

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// What a failed system call was asked to do to which file, and why it failed, as in
// could not write "characters.txt.42.tmp" (No space left on device). Reads errno first,
// before building any text can change it.
std::string lastFailure(const char* action, const std::string& file) {
    const std::string why = std::generic_category().message(errno);
    return std::string(action) + " " + quoted(file) + " (" + why + ")";
}

std::string rosterText(const std::vector<Character>& roster) {
    std::string text;
    for (const auto& hero : roster) {
        text += hero.toSaveString() + "\n" + hero.inventoryToSaveString() + "\n";
    }
    return text;
}

bool writeAll(int fd, const std::string& text) {
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Fills the temporary file, gives it the permissions of the save it replaces and gets
// it onto the disk; closes it whatever happens. Returns the reason of a failure.
std::optional<std::string> fillAndClose(int fd, const std::string& text,
                                        const std::string& savePath, const std::string& temporary) {
    std::optional<std::string> failure;
    struct stat previous {};
    if (::stat(savePath.c_str(), &previous) == 0 && S_ISREG(previous.st_mode) &&
        ::fchmod(fd, previous.st_mode & 07777) != 0) {
        failure = lastFailure("could not set the permissions of", temporary);
    } else if (!writeAll(fd, text)) {
        failure = lastFailure("could not write", temporary);
    } else if (::fsync(fd) != 0) {
        failure = lastFailure("could not flush", temporary);
    }
    if (::close(fd) != 0 && !failure) {
        failure = lastFailure("could not close", temporary);
    }
    return failure;
}

// The folder the save file stands in: "." for a bare file name.
std::filesystem::path directoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Makes the rename itself last through a power cut. The new save is already in place
// by then, so a failure here is not reported: the previous one is gone either way.
void syncDirectoryOf(const std::string& path) {
    const int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A game killed in the middle of a save leaves its temporary file behind. Once a save
// has succeeded, the leftovers of games that no longer run are removed; a game that
// still runs in the same directory keeps its own.
void removeLeftoverTemporaries(const std::string& savePath) {
    const std::string prefix = std::filesystem::path(savePath).filename().string() + ".";
    const std::string suffix = ".tmp";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directoryOf(savePath), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string digits =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t owner = static_cast<pid_t>(std::stol(digits));
        if (owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) {
            std::filesystem::remove(entry.path(), error);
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

std::string SaveFile::temporaryPath() const {
    return path + "." + std::to_string(::getpid()) + ".tmp";
}

std::optional<std::string> SaveFile::save(const std::vector<Character>& roster) const {
    const std::string text = rosterText(roster);
    const std::string temporary = temporaryPath();
    // No O_EXCL: a file left by a crashed game of the same process id is simply reused.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return lastFailure("could not create", temporary);
    }
    std::optional<std::string> failure = fillAndClose(fd, text, path, temporary);
    if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = lastFailure("could not replace", path);
    }
    if (failure) {
        ::unlink(temporary.c_str());
        return failure;
    }
    syncDirectoryOf(path);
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
