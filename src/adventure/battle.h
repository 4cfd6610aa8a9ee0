#pragma once

#include <vector>

#include "characters/character.h"
#include "core/dyn_arr.h"
#include "core/generator.h"
#include "music/music_player.h"
#include "screens/presenter.h"

// What sets one kind of fight apart from the other: its words (by its kind), its
// rewards and how the foes' side picks who strikes.
struct BattleRules {
    FightKind kind;
    int goldPerLevel; // a slain foe pays (draw mod its level) x goldPerLevel + goldBase
    int goldBase;
    bool dropsLoot;
    // Ordinary foes draw which of them strikes; the boss strikes alone.
    bool drawsAttacker;
};

enum class BattleResult { Escaped, Defeated, Won };

// The turns of one fight between the hero and the foes already in the list, until the
// hero escapes, falls or clears the list. Made for Enemy and for Boss.
template <class Foe> class Battle {
public:
    Battle(Presenter& presenter, MusicPlayer& music, Generator& generator, Character& hero,
           DynArr<Foe>& foes, const BattleRules& rules);
    virtual ~Battle() = default;
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    BattleResult fight(bool playerFirst);

private:
    void playerTurn();
    void attack(const BattleMenu& menu);
    std::vector<FoeRow> foeRows() const;
    void slay(const Foe& target, int number);
    void foeTurn();
    void endOfPassChecks();

    Presenter& presenter;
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
