#pragma once

#include <sstream>
#include <string>

#include "characters/character.h"
#include "console/console.h"
#include "core/dyn_arr.h"
#include "core/generator.h"
#include "music/music_player.h"

// What sets one kind of fight apart from the other: its words, its rewards and how
// the foes' side picks who strikes.
struct BattleRules {
    const char* hitCheer;  // the hero's hit, before the damage line
    const char* damageEnd; // closes the hero's damage line
    const char* foeSlain;
    int goldPerLevel; // a slain foe pays (draw mod its level) x goldPerLevel + goldBase
    int goldBase;
    bool dropsLoot;
    const char* missText;
    const char* escapeText;
    const char* foeTurnHeader;
    // Ordinary foes draw which of them strikes; the boss strikes alone.
    bool drawsAttacker;
    const char* foeHitText;
    const char* dodgeText;
};

enum class BattleResult { Escaped, Defeated, Won };

// The turns of one fight between the hero and the foes already in the list, until the
// hero escapes, falls or clears the list. Made for Enemy and for Boss.
template <class Foe> class Battle {
public:
    Battle(Console& console, MusicPlayer& music, Generator& generator, Character& hero,
           DynArr<Foe>& foes, const BattleRules& rules);
    virtual ~Battle() = default;
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    BattleResult fight(bool playerFirst);

private:
    void playerTurn();
    void attack(std::stringstream& menu_str);
    void slay(const Foe& target);
    void foeTurn();
    void endOfPassChecks();

    Console& console;
    MusicPlayer& music;
    Generator& generator;
    Character& hero;
    DynArr<Foe>& foes;
    const BattleRules& rules;
    bool heroToMove = false;
    bool escaped = false;
    bool defeated = false;
    bool won = false;
};
