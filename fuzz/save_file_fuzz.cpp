// Arbitrary bytes as the save file. The loader's answer is checked against a second,
// plain reader of the same format, field by field: a file loads exactly when that
// reader finds every block whole, and then every hero and item holds the file's
// values. What loaded also saves and loads back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "save/save_file.h"
#include "scratch_dir.h"

namespace {

const std::filesystem::path& workDir() {
    static const std::filesystem::path dir = makeScratchDirectory("save");
    return dir;
}

std::string wholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// One record as the plain reader sees it.
struct Record {
    std::string name;
    int fields[7] = {}; // item type, level, rarity, buy, sell, then the last two
};

// A name field as the plain reader sees it: a quoted name with \" and \\ escapes (the
// closing quote required), or one blank-delimited word.
std::istream& readName(std::istream& in, std::string& name) {
    in >> std::ws;
    if (in.peek() != '"') {
        return in >> name;
    }
    in.get();
    std::string read;
    char c = 0;
    while (in.get(c)) {
        if (c == '"') {
            name = std::move(read);
            return in;
        }
        if (c == '\\' && !in.get(c)) {
            break;
        }
        read += c;
    }
    in.setstate(std::ios::failbit);
    return in;
}

bool readRecord(std::istream& in, Record& record) {
    in >> record.fields[0];
    readName(in, record.name);
    for (int i = 1; i < 7; ++i) {
        in >> record.fields[i];
    }
    return !in.fail();
}

bool onlyBlanksLeft(std::istream& in) {
    in >> std::ws;
    return in.eof();
}

struct Hero {
    std::string name;
    int numbers[11] = {};
    Record equipped[5];
    std::vector<Record> weapons;
    std::vector<Record> armor;
};

bool readCarried(const std::string& line, std::vector<Record>& records) {
    std::istringstream in(line);
    while (!onlyBlanksLeft(in)) {
        Record record;
        if (!readRecord(in, record)) {
            return false;
        }
        records.push_back(record);
    }
    return true;
}

bool isBlank(const std::string& line) {
    return line.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

// The plain reader: false when any block is damaged. A byte-order mark before the
// first line and blank lines at the end of the file are not part of the roster.
bool readPlainly(const std::string& bytes, std::vector<Hero>& heroes) {
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    std::istringstream file(bytes.rfind(byteOrderMark, 0) == 0 ? bytes.substr(3) : bytes);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    while (!lines.empty() && isBlank(lines.back())) {
        lines.pop_back();
    }
    for (std::size_t first = 0; first < lines.size(); first += 3) {
        Hero hero;
        std::istringstream in(lines[first]);
        readName(in, hero.name);
        for (int& number : hero.numbers) {
            in >> number;
        }
        for (Record& record : hero.equipped) {
            readRecord(in, record);
        }
        if (in.fail() || hero.numbers[2] < 1 || !onlyBlanksLeft(in)) {
            return false;
        }
        if (first + 1 < lines.size() && !readCarried(lines[first + 1], hero.weapons)) {
            return false;
        }
        if (first + 2 < lines.size() && !readCarried(lines[first + 2], hero.armor)) {
            return false;
        }
        heroes.push_back(hero);
    }
    return true;
}

void checkItem(const Item& item, const Record& record, int itemType) {
    check(item.getItemType() == itemType);
    check(item.getName() == record.name);
    check(item.getLevel() == record.fields[1]);
    check(item.getRarity() == record.fields[2]);
    check(item.getBuyValue() == record.fields[3]);
    check(item.getSellValue() == record.fields[4]);
    if (const auto* weapon = dynamic_cast<const Weapon*>(&item)) {
        check(weapon->getDamageMin() == record.fields[5]);
        check(weapon->getDamageMax() == record.fields[6]);
    } else {
        const auto& armor = dynamic_cast<const Armor&>(item);
        check(armor.getDefence() == record.fields[5]);
        check(armor.getType() == record.fields[6]);
    }
}

void checkHero(const Character& loaded, const Hero& hero) {
    check(loaded.getName() == hero.name);
    const int figures[] = {loaded.getDistanceTravelled(),
                           loaded.getGold(),
                           loaded.getLevel(),
                           loaded.getExp(),
                           loaded.getStrength(),
                           loaded.getVitality(),
                           loaded.getDexterity(),
                           loaded.getIntelligence(),
                           loaded.getHp()};
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        check(figures[i] == hero.numbers[i]);
    }
    // The stored stamina (field 10) is replaced by the recomputed maximum.
    check(loaded.getStamina() == loaded.getStaminaMax());
    check(loaded.getStatPoints() == hero.numbers[10]);
    checkItem(loaded.getWeapon(), hero.equipped[0], Item::WeaponType);
    checkItem(loaded.getHeadArmor(), hero.equipped[1], Item::ArmorType);
    checkItem(loaded.getChestArmor(), hero.equipped[2], Item::ArmorType);
    checkItem(loaded.getArmsArmor(), hero.equipped[3], Item::ArmorType);
    checkItem(loaded.getLegsArmor(), hero.equipped[4], Item::ArmorType);
    const std::size_t carried = hero.weapons.size() + hero.armor.size();
    check(static_cast<std::size_t>(loaded.getInventorySize()) == carried);
    for (std::size_t i = 0; i < carried; ++i) {
        const bool weapon = i < hero.weapons.size();
        checkItem(*loaded.getItem(static_cast<int>(i)),
                  weapon ? hero.weapons[i] : hero.armor[i - hero.weapons.size()],
                  weapon ? Item::WeaponType : Item::ArmorType);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string damaged = (workDir() / "damaged.txt").string();
    {
        std::ofstream file(damaged, std::ios::binary | std::ios::trunc);
        file << bytes;
    }
    const LoadResult first = SaveFile(damaged).load();
    std::vector<Hero> heroes;
    const bool whole = readPlainly(bytes, heroes);
    check(first.ok() == (whole && !heroes.empty()));
    if (!first.ok()) {
        return 0;
    }
    check(first.roster.size() == heroes.size());
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        checkHero(first.roster[i], heroes[i]);
    }
    // Whatever was loaded saves, loads back, and saves again to the very same bytes.
    const std::string copyPath = (workDir() / "characters.txt").string();
    const SaveFile copy(copyPath);
    check(!copy.save(first.roster));
    const std::string saved = wholeFile(copyPath);
    const LoadResult second = copy.load();
    check(second.ok() && !copy.save(second.roster) && wholeFile(copyPath) == saved);
    return 0;
}
