#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "screens/item_rows.h"
#include "screens/screen.h"

// The game's own words for every screen, one function for each: `say` writes a screen
// that asks for nothing, `ask` writes a question and reads its answer as the game always
// has (what a refusal shows again, and how).

// A screen's own check of a question, by the question's rule (answer_rule.h): a refusal
// says so and shows retryText again.
int readChecked(Console& console, const Question& question, std::string_view retryText);

// An item's line in the inventory and the store.
std::string itemLine(const WeaponRow& weapon);
std::string itemLine(const ArmorRow& armor);
// The carried items numbered from 0, with what each sells for when asked.
std::string inventoryListing(const std::vector<CarriedRow>& carried, bool withSellValues);

void say(std::ostream& out, const PlayerTurnBegins& screen);
void say(std::ostream& out, const HeroEscaped& screen);
void say(std::ostream& out, const HeroMissed& screen);
void say(std::ostream& out, const HeroHit& screen);
void say(std::ostream& out, const FoeSlain& screen);
void say(std::ostream& out, const LootDropped& screen);
void say(std::ostream& out, const FoeTurnBegins& screen);
void say(std::ostream& out, const HeroStruck& screen);
void say(std::ostream& out, const HeroDodged& screen);
void say(std::ostream& out, const FightWon& screen);
int ask(Console& console, const BattleMenu& question);
int ask(Console& console, const FoeChoice& question);
// A foe's line in the target list.
std::string battleLine(const FoeRow& foe);

// The typed texts: a character at a time, at their reading pace.
void type(Console& console, const IntroStory& screen);
void type(Console& console, const EndingPlays& screen);

void say(std::ostream& out, const EnemiesAppear& screen);
void say(std::ostream& out, const GateTried& screen);
void say(std::ostream& out, const GateOpens& screen);
void say(std::ostream& out, const GateRepels& screen);

void say(std::ostream& out, const StoreGreeting& screen);
void say(std::ostream& out, const StoreLeft& screen);
void say(std::ostream& out, const BuyingBegins& screen);
void say(std::ostream& out, const BuyDeclined& screen);
void say(std::ostream& out, const Bought& screen);
void say(std::ostream& out, const TooPoorToBuy& screen);
void say(std::ostream& out, const SellingBegins& screen);
void say(std::ostream& out, const NothingToSell& screen);
void say(std::ostream& out, const Sold& screen);
void say(std::ostream& out, const ItemNotRemoved& screen);
void say(std::ostream& out, const Cancelled& screen);
int ask(Console& console, const StoreChoice& question);
int ask(Console& console, const BuyQuestion& question);
int ask(Console& console, const ItemToBuy& question);
int ask(Console& console, const ItemToSell& question);

void say(std::ostream& out, const InnVisit& screen);
void say(std::ostream& out, const InnTooPoor& screen);
void say(std::ostream& out, const InnNotTired& screen);
void say(std::ostream& out, const Rested& screen);
void say(std::ostream& out, const RestDeclined& screen);
void say(std::ostream& out, const LevelUpReport& screen);
void say(std::ostream& out, const StatReport& screen);
void say(std::ostream& out, const CharacterSheet& screen);
void say(std::ostream& out, const InventoryScreen& screen);
void say(std::ostream& out, const InventoryEmpty& screen);
void say(std::ostream& out, const EquipReport& screen);
int ask(Console& console, const RestQuestion& question);
int ask(Console& console, const StatQuestion& question);
int ask(Console& console, const CharacterMenuChoice& question);
int ask(Console& console, const EquipQuestion& question);
int ask(Console& console, const ItemToEquip& question);

void say(std::ostream& out, const UnknownChoice& screen);
void say(std::ostream& out, const Farewell& screen);
void say(std::ostream& out, const NameTooLong& screen);
void say(std::ostream& out, const NameShowsNothing& screen);
void say(std::ostream& out, const NameTaken& screen);
void say(std::ostream& out, const HeroCreated& screen);
void say(std::ostream& out, const HeroSelected& screen);
void say(std::ostream& out, const SaveFailed& screen);
void say(std::ostream& out, const Saved& screen);
void say(std::ostream& out, const LoadFailed& screen);
void say(std::ostream& out, const HeroLoaded& screen);
int ask(Console& console, const MainMenu& question);
int ask(Console& console, const DeathQuestion& question);
int ask(Console& console, const RosterChoice& question);
// The main menu's text, as every turn shows it before its prompt.
std::string mainMenuText(const MainMenu& menu);
