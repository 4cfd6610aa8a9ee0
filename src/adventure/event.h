#pragma once

#include "characters/boss.h"
#include "characters/character.h"
#include "characters/enemy.h"
#include "core/dyn_arr.h"
#include "core/generator.h"
#include "music/music_player.h"
#include "screens/presenter.h"

// How a trip ended for the game as a whole.
enum class TripOutcome {
    Continue,
    // The boss is beaten and the ending has played: the game is over.
    GameCompleted,
};

// One trip away from town: the roll that picks what happens, and what happens.
class Event {
public:
    Event(Presenter& presenter, MusicPlayer& music, Generator& generator);
    virtual ~Event() = default;

    TripOutcome generateEvent(Character& hero, DynArr<Enemy>& enemies, DynArr<Boss>& bosses);
    void enemyEncounter(Character& hero, DynArr<Enemy>& enemies);
    // GameCompleted once the boss is beaten and the ending has played.
    TripOutcome bossEncounter(Character& hero, DynArr<Boss>& bosses);
    void endingCredits();
    void storeEncounter(Character& hero);

private:
    TripOutcome tryBossGate(Character& hero, DynArr<Boss>& bosses);

    Presenter& presenter;
    MusicPlayer& music;
    Generator& generator;
};
