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
};

struct HeroHit {
    FightKind kind;
    int damage;
};

struct FoeSlain {
    FightKind kind;
    int exp;
    int gold;
};

// A slain enemy left a piece behind.
struct LootDropped {
    bool weapon;
};

// The foes' side strikes; `shownNumber` is the number the fight shows for the attacker.
struct FoeTurnBegins {
    FightKind kind;
    int shownNumber;
};

struct HeroStruck {
    FightKind kind;
    int damage;
    int hp;
    int hpMax;
    bool defeated;
};

struct HeroDodged {
    FightKind kind;
};

struct FightWon {};
