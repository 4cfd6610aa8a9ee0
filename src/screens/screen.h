#pragma once

#include <variant>

#include "screens/battle_screens.h"
#include "screens/character_sheet.h"
#include "screens/game_screens.h"
#include "screens/store_screens.h"
#include "screens/town_screens.h"
#include "screens/trip_screens.h"

// Everything the game shows that asks for nothing: a screen, a message, a report.
using Screen = std::variant<
    // The fights.
    PlayerTurnBegins, HeroEscaped, HeroMissed, HeroHit, FoeSlain, LootDropped, FoeTurnBegins,
    HeroStruck, HeroDodged, FightWon,
    // A trip.
    EnemiesAppear, GateTried, GateOpens, GateRepels, EndingPlays,
    // The store.
    StoreGreeting, StoreLeft, BuyingBegins, BuyDeclined, Bought, TooPoorToBuy, SellingBegins,
    NothingToSell, Sold, ItemNotRemoved, Cancelled,
    // The town.
    InnVisit, InnTooPoor, InnNotTired, Rested, RestDeclined, LevelUpReport, StatReport,
    CharacterSheet, InventoryScreen, InventoryEmpty, EquipReport,
    // The main game.
    IntroStory, UnknownChoice, Farewell, NameTooLong, NameShowsNothing, NameTaken, HeroCreated,
    HeroSelected, SaveFailed, Saved, LoadFailed, HeroLoaded>;

// Everything the game asks a number for: what is shown with the question, and the
// numbers it takes.
using Question = std::variant<BattleMenu, FoeChoice, StoreChoice, BuyQuestion, ItemToBuy,
                              ItemToSell, RestQuestion, StatQuestion, CharacterMenuChoice,
                              EquipQuestion, ItemToEquip, MainMenu, DeathQuestion, RosterChoice>;
