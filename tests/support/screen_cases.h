/*
 * Holds fixed sample values of every screen and of every question the game asks, for tests that
 * run each presentation over all of them. screenCases() and questionCases() each build their list
 * once, in a function-local static, and hand out the same list by reference on every call. A few
 * shared values (kCarried, the two foes, sheetOfAnn(), mainMenuFor()) feed several cases. Several
 * names carry control characters (an escape, an escape sequence, a bell, a tab), so every
 * presentation meets such text as well as plain names.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "screens/screen.h"

// Every screen of the game as a value, and every question with answers that it refuses
// and then takes: the cases each presentation is checked on.

namespace screen_cases {

// One screen to show; name labels it in the test's output.
struct ScreenCase {
    const char* name;
    // Each screen type in the list below converts into this field directly, as the braced
    // initialisers show.
    Screen screen;
};

// One question together with the keyboard input that drives it to a known answer.
struct QuestionCase {
    const char* name;
    Question question;
    // What the player types: refused answers first, then one the question takes.
    const char* typed;
    // The value the question must return once the last line of typed has been read.
    int answer;
};

// A weapon and an armour row shared by the selling, inventory and item-to-equip cases; the
// armour's name ends in an escape character.
inline const std::vector<CarriedRow> kCarried{
    {WeaponRow{"Axe", 1, 1, 2, 4}, 3},
    {ArmorRow{"Cap\x1b", "Head", 2, 0, 3}, 5},
};

// The two foes offered by the foe-choice case; the second carries the boss's full name, which is
// far longer than the first.
inline const FoeRow kGoblin{"Goblin", 5, 21, 21, 5, 10, 13, 9};
inline const FoeRow kUrizen{"The Demon Lord Urizen", 21, 0, 84, 30, 40, 50, 45};

// A complete sheet with every field set, built fresh on each call; the name holds an escape
// sequence, and one of the four armour slots is named "Empty" with both figures zero.
inline CharacterSheet sheetOfAnn() {
    return CharacterSheet{.name = "Ann\x1b[2J",
                          .level = 2,
                          .exp = 50,
                          .expNext = 196,
                          .statPoints = 1,
                          .strength = 5,
                          .vitality = 10,
                          .dexterity = 6,
                          .intelligence = 5,
                          .hp = 30,
                          .hpMax = 45,
                          .stamina = 14,
                          .staminaMax = 14,
                          .damageMin = 6,
                          .damageMax = 8,
                          .defence = 13,
                          .armorDefence = 10,
                          .accuracy = 8,
                          .luck = 5,
                          .distance = 3,
                          .gold = 100,
                          .weaponName = "Gladius",
                          .weaponLevel = 3,
                          .weaponDamageMin = 4,
                          .weaponDamageMax = 9,
                          .armor = {SheetArmor{"Cap", 2, 3}, SheetArmor{"Empty", 0, 0},
                                    SheetArmor{"Bracer", 4, 5}, SheetArmor{"Greaves", 1, 2}}};
}

// Builds a main menu whose accepted range is 0 to 9, wider than its three numbered options.
inline MainMenu mainMenuFor(std::string name, bool levelUp) {
    Menu menu{.title = "Main Menu", .options = {}, .low = 0, .high = 9, .cancel = std::nullopt};
    // Options are added in the order 1, 2, 0, so Quit comes last even though its number is the
    // lowest.
    for (const auto& [number, label] :
         std::vector<std::pair<int, const char*>>{{1, "Exploring"}, {2, "Level Up"}, {0, "Quit"}}) {
        menu.options.push_back({number, label});
    }
    // The name is moved in, so each call builds its own menu from its own copy of the argument.
    return MainMenu{std::move(menu), std::move(name), 2, 3, levelUp};
}

// Fight screens appear twice, once with FightKind::Enemies and once with FightKind::Boss, so both
// wordings are covered; StatReport runs through stats 1 to 4 and uses 5 for the no-such-stat case.
inline const std::vector<ScreenCase>& screenCases() {
    static const std::vector<ScreenCase> cases = {
        {"player turn", PlayerTurnBegins{}},
        {"escaped", HeroEscaped{FightKind::Enemies}},
        {"escaped the boss", HeroEscaped{FightKind::Boss}},
        {"missed", HeroMissed{FightKind::Enemies, {"Goblin", 1}}},
        {"missed the boss", HeroMissed{FightKind::Boss, {"Urizen", 0}}},
        {"hit", HeroHit{FightKind::Enemies, 12, {"Goblin", 1}}},
        {"hit the boss", HeroHit{FightKind::Boss, 40, {"Urizen", 0}}},
        {"foe slain", FoeSlain{FightKind::Enemies, 500, 31, {"Goblin", 1}}},
        {"boss slain", FoeSlain{FightKind::Boss, 2100, 615, {"Urizen", 0}}},
        {"weapon dropped", LootDropped{true}},
        {"armour dropped", LootDropped{false}},
        {"foe turn", FoeTurnBegins{FightKind::Enemies, 2, {"Goblin", 2}}},
        {"boss turn", FoeTurnBegins{FightKind::Boss, 1, {"Urizen", 0}}},
        {"hero struck", HeroStruck{FightKind::Enemies, 7, 28, 35, false, {"Goblin", 2}}},
        {"hero struck down by the boss",
         HeroStruck{FightKind::Boss, 90, 0, 35, true, {"Urizen", 0}}},
        {"dodged", HeroDodged{FightKind::Enemies, {"Goblin", 2}}},
        {"dodged the boss", HeroDodged{FightKind::Boss, {"Urizen", 0}}},
        {"fight won", FightWon{}},
        {"enemies appear", EnemiesAppear{}},
        {"gate tried", GateTried{}},
        {"gate opens", GateOpens{}},
        {"gate repels", GateRepels{12, 7}},
        {"store greeting", StoreGreeting{}},
        {"store left", StoreLeft{}},
        {"buying begins", BuyingBegins{250}},
        {"buy declined", BuyDeclined{}},
        {"bought", Bought{"Elvin Armor", 189}},
        {"too poor to buy", TooPoorToBuy{}},
        {"selling begins", SellingBegins{kCarried, 40}},
        {"nothing to sell", NothingToSell{}},
        {"sold", Sold{3}},
        {"item not removed", ItemNotRemoved{}},
        {"cancelled", Cancelled{}},
        {"inn", InnVisit{15, 10, 20, 35}},
        {"inn too poor", InnTooPoor{}},
        {"inn not tired", InnNotTired{}},
        {"rested", Rested{}},
        {"rest declined", RestDeclined{}},
        {"level up refused", LevelUpReport{false, 1}},
        {"levelled up", LevelUpReport{true, 2}},
        {"stat points short", StatReport{StatReport::Outcome::NotEnoughPoints, 1}},
        {"strength increased", StatReport{StatReport::Outcome::Increased, 1}},
        {"vitality increased", StatReport{StatReport::Outcome::Increased, 2}},
        {"dexterity increased", StatReport{StatReport::Outcome::Increased, 3}},
        {"intelligence increased", StatReport{StatReport::Outcome::Increased, 4}},
        {"no such stat", StatReport{StatReport::Outcome::NoSuchStat, 5}},
        {"character sheet", sheetOfAnn()},
        {"inventory", InventoryScreen{kCarried}},
        {"inventory empty", InventoryEmpty{}},
        {"equipped", EquipReport{EquipReport::Outcome::Equipped}},
        {"equip invalid index", EquipReport{EquipReport::Outcome::InvalidIndex}},
        {"equip no such armour type", EquipReport{EquipReport::Outcome::NoSuchArmorType}},
        {"equip not equippable", EquipReport{EquipReport::Outcome::NotEquippable}},
        {"unknown choice", UnknownChoice{}},
        {"farewell", Farewell{}},
        {"name too long", NameTooLong{}},
        {"name shows nothing", NameShowsNothing{}},
        {"name taken", NameTaken{}},
        {"hero created", HeroCreated{}},
        {"hero selected", HeroSelected{"Bo\tb"}},
        {"save failed, previous kept", SaveFailed{"the disk is full", true}},
        {"save failed, none before", SaveFailed{"the folder is read-only", false}},
        {"saved", Saved{}},
        {"load failed", LoadFailed{"\"characters.txt\" line 3: not a number"}},
        {"hero loaded", HeroLoaded{"Ann"}},
    };
    // The static lives for the rest of the program, so the returned reference never dangles; since
    // the function is inline, every translation unit shares this one list.
    return cases;
}

// Each typed string ends with the accepted answer. For example, the main menu with bounds 0 to 9
// is typed "10" and then "9" and must yield 9. The item-to-buy case types "-2" and then "-1" and
// expects -1, so negative answers are covered. The level-up menu is typed "4" alone, with nothing
// refused before it.
inline const std::vector<QuestionCase>& questionCases() {
    static const std::vector<QuestionCase> cases = {
        {"battle menu", BattleMenu{28, 35}, "0\n2\n", 2},
        {"foe choice", FoeChoice{BattleMenu{28, 35}, {kGoblin, kUrizen}}, "2\n1\n", 1},
        {"store choice", StoreChoice{250}, "4\n3\n", 3},
        {"buy question",
         BuyQuestion{{StockRow{"Elvin Armor", 189,
                               "Elvin Armor | Type: Chest | Lvl: 5 | "
                               "Rarity: 2 | Def: 19"},
                      StockRow{"Axe", 4, "Axe | Lvl: 1 | Rarity: 0 | WepDam: 2 - 4"}}},
         "3\n1\n", 1},
        {"item to buy", ItemToBuy{250, 1}, "-2\n-1\n", -1},
        {"item to sell", ItemToSell{40, 2}, "2\n1\n", 1},
        {"rest question", RestQuestion{}, "x\n2\n", 2},
        {"stat question", StatQuestion{}, "5\n-3\n", -3},
        {"character menu choice", CharacterMenuChoice{}, "4\n1\n", 1},
        {"equip question", EquipQuestion{}, "3\n0\n", 0},
        {"item to equip", ItemToEquip{kCarried}, "2\n1\n", 1},
        {"main menu", mainMenuFor("Ann", false), "10\n9\n", 9},
        {"main menu with a level up", mainMenuFor("Ann\x07", true), "4\n", 4},
        {"death question", DeathQuestion{}, "0\n1\n", 1},
        {"roster choice", RosterChoice{{RosterRow{"Ann", 3}, RosterRow{"Bob", 1}}}, "2\n1\n", 1},
    };
    // Returned by reference for the same reason as screenCases().
    return cases;
}

} // namespace screen_cases
