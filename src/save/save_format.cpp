#include "save/save_format.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "save/save_name.h"

namespace {

// One field of a record: its name in a message about a damaged file, and the number it
// holds; the name field alone has no number.
template <typename Record> struct Field {
    const char* label;
    int Record::*number = nullptr;

    bool isName() const { return number == nullptr; }
};

constexpr Field<HeroRecord> kHeroFields[] = {
    {"name"},
    {"distance travelled", &HeroRecord::distanceTravelled},
    {"gold", &HeroRecord::gold},
    {"level", &HeroRecord::level},
    {"experience", &HeroRecord::exp},
    {"strength", &HeroRecord::strength},
    {"vitality", &HeroRecord::vitality},
    {"dexterity", &HeroRecord::dexterity},
    {"intelligence", &HeroRecord::intelligence},
    {"hp", &HeroRecord::hp},
    {"stamina", &HeroRecord::stamina},
    {"stat points", &HeroRecord::statPoints},
};

constexpr Field<WeaponRecord> kWeaponFields[] = {
    {"item type", &WeaponRecord::itemType},
    {"name"},
    {"level", &WeaponRecord::level},
    {"rarity", &WeaponRecord::rarity},
    {"buy value", &WeaponRecord::buyValue},
    {"sell value", &WeaponRecord::sellValue},
    {"lowest damage", &WeaponRecord::damageMin},
    {"highest damage", &WeaponRecord::damageMax},
};

// clang-format off
constexpr Field<ArmorRecord> kArmorFields[] = {
    {"item type", &ArmorRecord::itemType},
    {"name"},
    {"level", &ArmorRecord::level},
    {"rarity", &ArmorRecord::rarity},
    {"buy value", &ArmorRecord::buyValue},
    {"sell value", &ArmorRecord::sellValue},
    {"defence", &ArmorRecord::defence},
    {"armour type", &ArmorRecord::type},
};
// clang-format on

// Whose fields a message names, for the hero's line in slot order.
constexpr const char* kHeroOwner = "the hero's ";
constexpr const char* kEquippedWeaponOwner = "the equipped weapon's ";
constexpr const char* kArmourSlotOwners[] = {"the head armour's ", "the chest armour's ",
                                             "the arms armour's ", "the legs armour's "};

// The whole record written into room made once at the end of text: one growth of the
// text per record instead of one per field, as a save writes a million of them.
template <typename Record, std::size_t Count>
void appendFields(std::string& text, const Field<Record> (&fields)[Count], const Record& record) {
    const std::size_t start = text.size();
    text.resize(start + (Count - 1) * kSaveNumberRoom + saveNameRoom(record.name));
    char* const begin = text.data() + start;
    char* at = begin;
    for (const Field<Record>& field : fields) {
        at = field.isName() ? writeSaveName(at, record.name)
                            : writeSaveNumber(at, record.*field.number);
    }
    text.resize(start + static_cast<std::size_t>(at - begin));
}

template <typename Record, std::size_t Count>
void readFields(RecordReader& reader, const Field<Record> (&fields)[Count], Record& record,
                std::string& unescaped) {
    for (const Field<Record>& field : fields) {
        if (field.isName()) {
            reader.name(record.name, unescaped);
        } else {
            reader.number(record.*field.number, field.label);
        }
    }
}

bool isDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

} // namespace

void appendRecord(std::string& text, const HeroRecord& record) {
    appendFields(text, kHeroFields, record);
}

void appendRecord(std::string& text, const WeaponRecord& record) {
    appendFields(text, kWeaponFields, record);
}

void appendRecord(std::string& text, const ArmorRecord& record) {
    appendFields(text, kArmorFields, record);
}

void appendRecord(std::string& text, const HeroLineRecord& record) {
    appendRecord(text, record.hero);
    appendRecord(text, record.weapon);
    for (const ArmorRecord& piece : record.armour) {
        appendRecord(text, piece);
    }
}

void RecordReader::read(HeroRecord& record, std::string& unescaped) {
    readFields(*this, kHeroFields, record, unescaped);
}

void RecordReader::read(WeaponRecord& record, std::string& unescaped) {
    readFields(*this, kWeaponFields, record, unescaped);
}

void RecordReader::read(ArmorRecord& record, std::string& unescaped) {
    readFields(*this, kArmorFields, record, unescaped);
}

void RecordReader::read(HeroLineRecord& record, std::string (&unescaped)[6]) {
    setOwner(kHeroOwner);
    read(record.hero, unescaped[0]);
    setOwner(kEquippedWeaponOwner);
    read(record.weapon, unescaped[1]);
    for (std::size_t i = 0; i < std::size(record.armour); ++i) {
        setOwner(kArmourSlotOwners[i]);
        read(record.armour[i], unescaped[2 + i]);
    }
}

bool RecordReader::onlyBlanksLeft() {
    skipBlanks();
    return rest.empty();
}

// A whole number as a stream would read it: blanks, one optional sign, digits, and
// nothing beyond the int range.
void RecordReader::number(int& value, const char* field) {
    if (ok() && !takeShortNumber(value)) {
        numberTheLongWay(value, field);
    }
}

void RecordReader::name(std::string_view& value, std::string& unescaped) {
    if (ok() && !takeSaveName(rest, value, unescaped)) {
        missing.assign(owner).append("name");
    }
}

void RecordReader::numberTheLongWay(int& value, const char* field) {
    skipBlanks();
    if (!takeNumber(value)) {
        missing.assign(owner).append(field).append(" (a whole number)");
    }
}

// A number as the game writes it, after the blank that ends the field before: at most
// nine digits, which need no range check. Anything else is read the long way.
bool RecordReader::takeShortNumber(int& value) {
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

bool RecordReader::takeNumber(int& value) {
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

// The white space a stream skips in the C locale: blank, \t \n \v \f \r.
void RecordReader::skipBlanks() {
    std::size_t blanks = 0;
    while (blanks < rest.size() && isSaveBlank(rest[blanks])) {
        ++blanks;
    }
    rest.remove_prefix(blanks);
}
