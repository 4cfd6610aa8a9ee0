#pragma once

#include <string>
#include <vector>

// What a fight shows. The two kinds of fight say the same things in their own words.
enum class FightKind { Enemies, Boss };

// A foe as the target list shows it.
struct FoeRow {
    std::string name;
    int level;
    int hp;
    int hpMax;
    int damageMin;
    int damageMax;
    int defence;
    int accuracy;
};

// A foe named in a message: its name and its number in the list.
struct Target {
    std::string name;
    int number;
};

struct PlayerTurnBegins {};

// The hero's choice: attack or escape.
struct BattleMenu {
    int hp;
    int hpMax;
};

// The hero attacks: which foe, numbered from 0.
struct FoeChoice {
    BattleMenu menu;
    std::vector<FoeRow> foes;
};

struct HeroEscaped {
    FightKind kind;
};

struct HeroMissed {
    FightKind kind;
    Target foe;
};

struct HeroHit {
    FightKind kind;
    int damage;
    Target foe;
};

struct FoeSlain {
    FightKind kind;
    int exp;
    int gold;
    Target foe;
};

// A slain enemy left a piece behind.
struct LootDropped {
    bool weapon;
};

// The foes' side strikes; `shownNumber` is the number the fight shows for the attacker.
struct FoeTurnBegins {
    FightKind kind;
    int shownNumber;
    // Who strikes: its name and its number in the list.
    Target attacker;
};

struct HeroStruck {
    FightKind kind;
    int damage;
    int hp;
    int hpMax;
    bool defeated;
    Target attacker;
};

struct HeroDodged {
    FightKind kind;
    Target attacker;
};

struct FightWon {};
