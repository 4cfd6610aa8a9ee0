/*
 * Turns every screen and question into English lines for the screen-reader presentation, with one
 * overload of said or asked per alternative, chosen by std::visit in spokenLines and
 * spokenQuestion. A SpokenMemory passed through every call holds the hit points last said and the
 * foes last listed. Some screens record or clear it, and the battle and foe questions read it to
 * leave out what has not changed. Calls must therefore come in the order the game shows them, and
 * each asking should be turned into words once.
 */
#include "screens/spoken_words.h"

#include <type_traits>

#include "core/visible_text.h"
#include "screens/answer_rule.h"

namespace {

using Lines = std::vector<std::string>;

std::string number(int value) {
    return std::to_string(value);
}

std::string name(const std::string& text) {
    // Every hero, foe and item name goes through visibleText before it is said.
    return visibleText(text);
}

// "Goblin 2", or the boss by name alone.
std::string who(FightKind kind, const Target& foe) {
    // A boss's number is never said, only its name.
    return kind == FightKind::Boss ? name(foe.name) : name(foe.name) + " " + number(foe.number);
}

std::string ofTotal(int value, int total) {
    // For example, ofTotal(7, 20) gives "7 of 20".
    return number(value) + " of " + number(total);
}

std::string range(int low, int high) {
    // For example, range(0, 3) gives "0 to 3", the form every question and refusal uses.
    return number(low) + " to " + number(high);
}

// The hero's hit points, when they changed since they were last said.
std::string hpIfChanged(int hp, int hpMax, SpokenMemory& memory) {
    // On the first call the memory holds nothing, so the points are said. A second call with the
    // same pair, say 12 of 20, returns an empty string.
    if (memory.hp == std::pair{hp, hpMax}) {
        return "";
    }
    memory.hp = std::pair{hp, hpMax};
    // The leading space lets the caller append this straight after its own sentence.
    return " HP " + ofTotal(hp, hpMax) + ".";
}

std::string foeRow(const FoeRow& foe) {
    // The full description, used the first time a foe is listed in a fight.
    return name(foe.name) + ", level " + number(foe.level) + ", " + ofTotal(foe.hp, foe.hpMax) +
           " HP, damage " + range(foe.damageMin, foe.damageMax) + ", defence " +
           number(foe.defence) + ", accuracy " + number(foe.accuracy);
}

// The same foe, however hurt.
bool sameFoe(const FoeRow& before, const FoeRow& now) {
    // Hit points are left out so that a foe that only lost some still counts as the one already
    // described.
    return before.name == now.name && before.level == now.level && before.hpMax == now.hpMax &&
           before.damageMin == now.damageMin && before.damageMax == now.damageMax &&
           before.defence == now.defence && before.accuracy == now.accuracy;
}

std::string itemWords(const WeaponRow& weapon) {
    return name(weapon.name) + ", level " + number(weapon.level) + ", damage " +
           range(weapon.damageMin, weapon.damageMax);
}

std::string itemWords(const ArmorRow& armor) {
    return name(armor.name) + ", " + armor.typeName + " armour, level " + number(armor.level) +
           ", defence " + number(armor.defence);
}

// Items are numbered from 0, the indexes the sell and equip questions take, for example "0, Sword,
// level 2, damage 3 to 5, sells for 10 gold.".
Lines carriedLines(const std::vector<CarriedRow>& carried, bool withSellValues) {
    Lines lines;
    for (std::size_t i = 0; i < carried.size(); ++i) {
        std::string line =
            number(static_cast<int>(i)) + ", " +
            std::visit([](const auto& row) { return itemWords(row); }, carried[i].item);
        if (withSellValues) {
            // Sell values appear only in the selling list, not the inventory.
            line += ", sells for " + number(carried[i].sellValue) + " gold";
        }
        lines.push_back(line + ".");
    }
    return lines;
}

std::string count(std::size_t how, const char* one, const char* many) {
    // Only exactly one takes the singular, so an empty list is said as "0 items".
    return number(static_cast<int>(how)) + " " + (how == 1 ? one : many);
}

// --- What asks for nothing.

Lines said(const PlayerTurnBegins&, SpokenMemory&) {
    // An empty list makes sayLines write nothing and only flush.
    return {};
}
Lines said(const HeroEscaped& screen, SpokenMemory&) {
    return {screen.kind == FightKind::Boss ? "Classic Joestar bloodline manoeuvre! You escaped."
                                           : "You've escaped successfully!"};
}
Lines said(const HeroMissed& screen, SpokenMemory&) {
    return {screen.kind == FightKind::Boss
                ? "Missing here is not an option! You missed."
                : "Damn! You missed " + who(screen.kind, screen.foe) + "."};
}
Lines said(const HeroHit& screen, SpokenMemory&) {
    return {"You hit " + who(screen.kind, screen.foe) + " for " + number(screen.damage) + "."};
}
Lines said(const FoeSlain& screen, SpokenMemory&) {
    const std::string slain = screen.kind == FightKind::Boss
                                  ? "You did it. You've actually beaten Urizen!"
                                  : who(screen.kind, screen.foe) + " is defeated.";
    return {slain + " " + number(screen.exp) + " exp, " + number(screen.gold) + " gold."};
}
Lines said(const LootDropped& screen, SpokenMemory&) {
    return {screen.weapon ? "Weapon drop!" : "Armor drop!"};
}
Lines said(const FoeTurnBegins&, SpokenMemory&) {
    return {};
}
Lines said(const HeroStruck& screen, SpokenMemory& memory) {
    // Recording the points already said here keeps the next battle menu from repeating them.
    memory.hp = std::pair{screen.hp, screen.hpMax};
    std::string line = who(screen.kind, screen.attacker) + " hits you for " +
                       number(screen.damage) + ". HP " + ofTotal(screen.hp, screen.hpMax) + ".";
    if (screen.defeated) {
        line += " You've been defeated!";
    }
    return {line};
}
Lines said(const HeroDodged& screen, SpokenMemory&) {
    return {"You dodge " + who(screen.kind, screen.attacker) + "."};
}
Lines said(const FightWon&, SpokenMemory& memory) {
    // Forgetting the listed foes makes the next fight describe its foes in full, even where they
    // match the old ones by index.
    memory.foes.clear();
    return {"You've won! Queue bomb ass victory fanfare!"};
}
Lines said(const EnemiesAppear&, SpokenMemory& memory) {
    // A new fight begins, so the foes listed before are forgotten.
    memory.foes.clear();
    return {"An random enemy has appeared!"};
}
Lines said(const GateTried&, SpokenMemory&) {
    return {"You tried going to the Demon layer."};
}
Lines said(const GateOpens&, SpokenMemory& memory) {
    // The boss fight follows, so its foes are described in full.
    memory.foes.clear();
    return {"You felt how much stronger you are now by how easily it was to destroy the "
            "barrier. It's time to take him down!"};
}
Lines said(const GateRepels& screen, SpokenMemory&) {
    return {"But you were repelled by the massive barrier that has a threshold. Gotta come back "
            "stronger!",
            "Distance travelled " + number(screen.distance) + "; the boss needs 30.",
            "Level " + number(screen.level) + "; the Demon Lord Urizen needs level 20."};
}
Lines said(const StoreGreeting&, SpokenMemory&) {
    return {"How curious. You found a store front in the outskirts on your way to the Demon "
            "layer.",
            "Oi there fellow traveller, the name's Gregor. This here be me shope of various "
            "Artifacts and Weapons I've found on my exquisitions.",
            "So, what brings you here? Come from the capital to slay monsters, ya be willing to "
            "bring into my little establishment some of your well earned dimemarunes?",
            "Or ye more willing to shave off some of that overhaul ye got back there!",
            "Gregor then proceeds to have a hearty laugh, almost gnome like."};
}
Lines said(const StoreLeft&, SpokenMemory&) {
    return {"Tis have a swell time and be off with ye."};
}
Lines said(const BuyingBegins&, SpokenMemory&) {
    return {};
}
Lines said(const BuyDeclined&, SpokenMemory&) {
    return {"Okay, be seeing ya soon."};
}
Lines said(const Bought& screen, SpokenMemory&) {
    return {"Bought an " + name(screen.name) + " for " + number(screen.price) + " gold."};
}
Lines said(const TooPoorToBuy&, SpokenMemory&) {
    return {"You a broke ass dude! Gregor starts talking shit about your lack of currency."};
}
Lines said(const SellingBegins& screen, SpokenMemory&) {
    // A header with gold and item count, then one line per carried item with its sell value.
    Lines lines{"Selling. Gold " + number(screen.gold) + ". " +
                count(screen.carried.size(), "item", "items") + "."};
    for (std::string& line : carriedLines(screen.carried, true)) {
        lines.push_back(std::move(line));
    }
    return lines;
}
Lines said(const NothingToSell&, SpokenMemory&) {
    return {"You ain't got any items boiiii."};
}
Lines said(const Sold& screen, SpokenMemory&) {
    return {"You sold your item for " + number(screen.value) + " gold."};
}
Lines said(const ItemNotRemoved&, SpokenMemory&) {
    return {"Not possible to remove said item from the character!"};
}
Lines said(const Cancelled&, SpokenMemory&) {
    return {"Cancelled."};
}
Lines said(const InnVisit& screen, SpokenMemory& memory) {
    // The inn says the hit points, so they are recorded as said.
    memory.hp = std::pair{screen.hp, screen.hpMax};
    return {"Zaderovi Inn. Resting costs " + number(screen.cost) + ". Gold " + number(screen.gold) +
            ". HP " + ofTotal(screen.hp, screen.hpMax) + "."};
}
Lines said(const InnTooPoor&, SpokenMemory&) {
    return {"You wanted to go to a cozy bed and rest up before heading out to your adventures. "
            "But sadly, life ain't easy and capitalism is stronger than any monster. You've "
            "gotten kicked out of the Inn for being a poor bastard."};
}
Lines said(const InnNotTired&, SpokenMemory&) {
    return {"You thought you were tired, but you honestly came in for the highgard ale and fine "
            "ass hookers. You swiftely left the building before the clerk noticed you awkardly "
            "came in for no reason."};
}
Lines said(const Rested&, SpokenMemory&) {
    return {"You feel invigorated! Like a thousand little puppies came to give you a warm hug! "
            "Health restored to the max."};
}
Lines said(const RestDeclined&, SpokenMemory&) {
    return {"You've politely declined, and the clerk sent you on your way."};
}
Lines said(const LevelUpReport& screen, SpokenMemory&) {
    if (!screen.leveled) {
        return {"Not enough exp to level up."};
    }
    return {"You've leveled up! Your level is now " + number(screen.level) + "."};
}
Lines said(const StatReport& screen, SpokenMemory&) {
    static const char* const kIncreased[] = {"Strength increased.", "Vitality increased.",
                                             "Dexterity increased.", "Intelligence increased."};
    switch (screen.outcome) {
    case StatReport::Outcome::NotEnoughPoints:
        return {"Not enough stat points to allocate anything."};
    case StatReport::Outcome::Increased:
        // The line is picked by the stat's number, 1 for strength through 4 for intelligence, the
        // same order the stat question lists.
        return {kIncreased[screen.stat - 1]};
    case StatReport::Outcome::NoSuchStat:
        // NoSuchStat breaks out to the shared refusal line below the switch.
        break;
    }
    return {"This stat does not exist. Try again."};
}
Lines said(const CharacterSheet& sheet, SpokenMemory& memory) {
    // The sheet says the hit points, so the next battle menu will not repeat them unless they
    // change.
    memory.hp = std::pair{sheet.hp, sheet.hpMax};
    static const char* const kSlots[] = {"head", "chest", "arms", "legs"};
    std::string armour;
    for (std::size_t slot = 0; slot < sheet.armor.size(); ++slot) {
        // The slots are joined with commas in the array's order: head, chest, arms, legs.
        armour +=
            std::string(slot == 0 ? "" : ", ") + kSlots[slot] + " " + name(sheet.armor[slot].name);
    }
    return {name(sheet.name) + ", level " + number(sheet.level) + ", exp " +
                ofTotal(sheet.exp, sheet.expNext) + ", " +
                count(static_cast<std::size_t>(std::max(sheet.statPoints, 0)), "stat point",
                      "stat points") +
                ".",
            "Strength " + number(sheet.strength) + ", vitality " + number(sheet.vitality) +
                ", dexterity " + number(sheet.dexterity) + ", intelligence " +
                number(sheet.intelligence) + ".",
            "HP " + ofTotal(sheet.hp, sheet.hpMax) + ", stamina " +
                ofTotal(sheet.stamina, sheet.staminaMax) + ".",
            "Damage " + range(sheet.damageMin, sheet.damageMax) + " plus " +
                range(sheet.weaponDamageMin, sheet.weaponDamageMax) + ". Defence " +
                number(sheet.defence) + " plus " + number(sheet.armorDefence) + ".",
            "Accuracy " + number(sheet.accuracy) + ", luck " + number(sheet.luck) + ". Distance " +
                number(sheet.distance) + ", gold " + number(sheet.gold) + ".",
            "Weapon " + name(sheet.weaponName) + "; " + armour + "."};
}
Lines said(const InventoryScreen& screen, SpokenMemory&) {
    Lines lines{"Inventory, " + count(screen.carried.size(), "item", "items") + "."};
    for (std::string& line : carriedLines(screen.carried, false)) {
        lines.push_back(std::move(line));
    }
    return lines;
}
Lines said(const InventoryEmpty&, SpokenMemory&) {
    return {"Your inventory is as empty as your soul!"};
}
Lines said(const EquipReport& screen, SpokenMemory&) {
    switch (screen.outcome) {
    case EquipReport::Outcome::Equipped:
        return {"The item has been equipped!"};
    case EquipReport::Outcome::InvalidIndex:
        return {"Invalid index."};
    case EquipReport::Outcome::NoSuchArmorType:
        return {"Armor type does not exist."};
    case EquipReport::Outcome::NotEquippable:
        // NotEquippable breaks out to the line below the switch.
        break;
    }
    return {"This item is not an armor or weapon. I guess you have a couple of screws loose."};
}
Lines said(const IntroStory&, SpokenMemory&) {
    // Never reached from the screen-reader show, which tells the story itself. The overload still
    // has to exist so the visit in spokenLines compiles for every alternative.
    return {};
}
Lines said(const EndingPlays&, SpokenMemory&) {
    return {};
}
Lines said(const UnknownChoice&, SpokenMemory&) {
    return {"It fucked up, or you fucked up."};
}
Lines said(const Farewell&, SpokenMemory&) {
    return {"Thank you for playing the game."};
}
Lines said(const NameTooLong&, SpokenMemory&) {
    return {"That name is too long: a name has at most 100 characters."};
}
Lines said(const NameShowsNothing&, SpokenMemory&) {
    return {"You're not actually entering anything!"};
}
Lines said(const NameTaken&, SpokenMemory&) {
    return {"A character with that name already exists."};
}
Lines said(const HeroCreated&, SpokenMemory&) {
    return {};
}
Lines said(const HeroSelected& screen, SpokenMemory& memory) {
    // A different hero is active, so its hit points have not been said yet and the next battle
    // menu will say them.
    memory.hp.reset();
    return {name(screen.name) + " has been selected."};
}
Lines said(const SaveFailed& screen, SpokenMemory&) {
    // The sentence about the previous save is added only when that save was kept.
    return {"The game was NOT saved: " + screen.reason + "." +
            (screen.previousSaveKept ? " Your previous save is unchanged." : "")};
}
Lines said(const Saved&, SpokenMemory&) {
    return {"Game has been saved successfully."};
}
Lines said(const LoadFailed& screen, SpokenMemory&) {
    // The reason is said as given, as a line of its own.
    return {screen.reason, "Nothing was loaded; the game goes on as it was."};
}
Lines said(const HeroLoaded& screen, SpokenMemory& memory) {
    // As with a selection, the loaded hero's hit points count as not yet said.
    memory.hp.reset();
    return {"Character " + name(screen.name) + " loaded successfully."};
}

// --- Questions.

SpokenQuestion asked(const BattleMenu& question, SpokenMemory& memory) {
    // Its two options are all it takes: no range to name before them.
    return {"Your turn." + hpIfChanged(question.hp, question.hpMax, memory),
            {"1 Attack.", "2 Escape."},
            "Choice: "};
}

// Foe lines are compared with the memory by position, so the foe at index 0 is checked against the
// foe said at index 0 before.
SpokenQuestion asked(const FoeChoice& question, SpokenMemory& memory) {
    const int last = static_cast<int>(question.foes.size()) - 1;
    SpokenQuestion spoken{
        last == 0 ? "Which foe, 0." : "Which foe, " + range(0, last) + ".", {}, "Choice: "};
    std::vector<FoeRow> rows;
    for (std::size_t i = 0; i < question.foes.size(); ++i) {
        const FoeRow& foe = question.foes[i];
        // A foe said before is named, with its hit points when they changed.
        std::string said = foeRow(foe);
        if (i < memory.foes.size() && sameFoe(memory.foes[i], foe)) {
            said = name(foe.name);
            if (memory.foes[i].hp != foe.hp) {
                // For example, a goblin said before at 10 of 10 and now at 6 reads "0, Goblin, 6
                // of 10 HP."; unchanged, it reads "0, Goblin.".
                said += ", " + ofTotal(foe.hp, foe.hpMax) + " HP";
            }
        }
        spoken.options.push_back(number(static_cast<int>(i)) + ", " + said + ".");
        rows.push_back(foe);
    }
    // The memory is replaced by this listing, so the next asking compares against what was just
    // said.
    memory.foes = std::move(rows);
    return spoken;
}

SpokenQuestion asked(const StoreChoice& question, SpokenMemory&) {
    return {"Gregor's store, 1 to 3. Gold " + number(question.gold) + ".",
            {"1 Buy an item.", "2 Sell an item.", "3 Leave."},
            "Choice: "};
}

SpokenQuestion asked(const BuyQuestion& question, SpokenMemory&) {
    SpokenQuestion spoken{"Do you wish to buy an item, 1 or 2? " +
                              count(question.stock.size(), "item", "items") + " in stock.",
                          {},
                          "Choice: "};
    for (std::size_t i = 0; i < question.stock.size(); ++i) {
        // The stock is listed with its indexes and buying prices before the yes and no, which come
        // last.
        spoken.options.push_back(number(static_cast<int>(i)) + ", " + name(question.stock[i].name) +
                                 ", " + number(question.stock[i].buyValue) + " gold.");
    }
    spoken.options.emplace_back("1 Yes. 2 No.");
    return spoken;
}

SpokenQuestion asked(const ItemToBuy& question, SpokenMemory&) {
    // The range and -1 match the numbers ItemToBuy's rule takes.
    return {"Which item, " + range(0, question.lastIndex) + ", or -1 to cancel? Gold " +
                number(question.gold) + ".",
            {},
            "Item index: "};
}

SpokenQuestion asked(const ItemToSell& question, SpokenMemory&) {
    // The highest index is one below the count carried, matching indexOrCancel's value < carried.
    return {"Which item to sell, " + range(0, question.carried - 1) + ", or -1 to cancel?",
            {},
            "Item index: "};
}

SpokenQuestion asked(const RestQuestion&, SpokenMemory&) {
    return {"Do you wish to rest here, 1 or 2?", {"1 Yes. 2 No."}, "Choice: "};
}

SpokenQuestion asked(const StatQuestion&, SpokenMemory&) {
    return {"You have stat points to allocate. Pick a stat to upgrade, 1 to 4.",
            {"1 Strength.", "2 Vitality.", "3 Dexterity.", "4 Intelligence."},
            "Choice: "};
}

SpokenQuestion asked(const CharacterMenuChoice&, SpokenMemory&) {
    return {"Character menu, 1 to 3.",
            {"1 Character sheet.", "2 Inventory and equip items.", "3 Back to the menu."},
            "Choice: "};
}

SpokenQuestion asked(const EquipQuestion&, SpokenMemory&) {
    return {"Do you wish to equip an item, 1 or 2?", {"1 Yes. 2 No."}, "Choice: "};
}

// The inventory was said just before: only the question.
SpokenQuestion asked(const ItemToEquip& question, SpokenMemory&) {
    // The same bound indexOrCancel gives the equip question.
    const int last = static_cast<int>(question.carried.size()) - 1;
    return {"Which item to equip, " + range(0, last) + ", or -1 to cancel?", {}, "Item index: "};
}

SpokenQuestion asked(const MainMenu& question, SpokenMemory&) {
    // The range said is the one the options name, not what the prompt takes. A menu listing 1 to 8
    // whose prompt also takes 9 is said as "1 to 8".
    const AnswerRule rule = answerRule(question);
    // The main menu's own title is said in sentence case; any other title is said as it stands.
    SpokenQuestion spoken{question.menu.title == "Main Menu"
                              ? "Main menu, " + range(rule.low, rule.high) + "."
                              : std::string(question.menu.title) + ", " +
                                    range(rule.low, rule.high) + ".",
                          {},
                          "Choice: "};
    std::string hero = name(question.heroName);
    // The hero's place in the roster is said only when there is more than one hero.
    if (question.heroCount > 1) {
        hero += ", hero " + ofTotal(question.heroNumber, question.heroCount);
    }
    spoken.question += " " + hero + ".";
    if (question.levelUpAvailable) {
        spoken.question += " A level up is available!";
    }
    for (const MenuOption& option : question.menu.options) {
        const std::string_view label =
            option.spokenLabel.empty() ? option.label : option.spokenLabel;
        spoken.options.push_back(number(option.number) + " " + std::string(label) + ".");
    }
    return spoken;
}

SpokenQuestion asked(const DeathQuestion&, SpokenMemory&) {
    return {"You've died. Do you wish to load from your previous game, 1 or 2?",
            {"1 Yes. 2 No."},
            "Choice: "};
}

SpokenQuestion asked(const RosterChoice& question, SpokenMemory&) {
    const int last = static_cast<int>(question.heroes.size()) - 1;
    // As with foes, a single hero is asked as "0." rather than "0 to 0".
    SpokenQuestion spoken{last == 0 ? "Select a character, 0."
                                    : "Select a character, " + range(0, last) + ".",
                          {},
                          "Choice: "};
    for (std::size_t i = 0; i < question.heroes.size(); ++i) {
        spoken.options.push_back(number(static_cast<int>(i)) + ", " +
                                 name(question.heroes[i].name) + ", level " +
                                 number(question.heroes[i].level) + ".");
    }
    return spoken;
}

} // namespace

std::vector<std::string> spokenLines(const Screen& screen, SpokenMemory& memory) {
    // Screens that change the memory, such as a hit or a new fight, do so while their lines are
    // built.
    return std::visit([&memory](const auto& shown) { return said(shown, memory); }, screen);
}

SpokenQuestion spokenQuestion(const Question& question, SpokenMemory& memory) {
    // Questions about foes and the battle menu update the memory here, so each asking should pass
    // through once.
    return std::visit([&memory](const auto& shown) { return asked(shown, memory); }, question);
}

std::string spokenRefusal(int low, int high) {
    // The caller passes the named range, so a menu that takes a number beyond its options still
    // names only the listed ones.
    return "Not a valid input. Type a number from " + range(low, high) + ".";
}
