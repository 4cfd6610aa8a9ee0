/*
 * Plays out one trip away from town. generateEvent draws among an enemy fight, a store visit and
 * the boss gate. Fights get their rules from the two fixed BattleRules values below, and the
 * caller's enemy and boss lists are cleared and refilled for each encounter. Only a won boss fight
 * returns GameCompleted; every other path returns Continue.
 */
#include "adventure/event.h"

#include "adventure/battle.h"
#include "adventure/store.h"
#include "core/int_math.h"
#include "music/music_files.h"

namespace {

// The boss gate opens to heroes who have come this far and grown this strong.
constexpr int kGateDistance = 30;
constexpr int kGateLevel = 20;

// Ordinary foes: a draw of 3 pays 3 x 10 + 1 = 31 gold, a slain enemy may drop loot, and the
// striking enemy is drawn on each foe turn.
const BattleRules kEnemyRules{
    .kind = FightKind::Enemies,
    .goldPerLevel = 10,
    .goldBase = 1,
    .dropsLoot = true,
    .drawsAttacker = true,
};

// The boss: a draw of 3 pays 3 x 30 + 15 = 105 gold, nothing drops, and the single boss always
// strikes.
const BattleRules kBossRules{
    .kind = FightKind::Boss,
    .goldPerLevel = 30,
    .goldBase = 15,
    .dropsLoot = false,
    .drawsAttacker = false,
};

} // namespace

Event::Event(Presenter& presenter, MusicPlayer& music, Generator& generator)
    : presenter(presenter), music(music), generator(generator) {}

TripOutcome Event::generateEvent(Character& hero, DynArr<Enemy>& enemies, DynArr<Boss>& bosses) {
    // A draw of 0 brings enemies, 1 opens the store, and anything else tries the boss gate.
    switch (generator.below(3)) {
    case 0:
        presenter.show(EnemiesAppear{});
        enemyEncounter(hero, enemies);
        return TripOutcome::Continue;
    case 1:
        storeEncounter(hero);
        return TripOutcome::Continue;
    default:
        return tryBossGate(hero, bosses);
    }
}

TripOutcome Event::tryBossGate(Character& hero, DynArr<Boss>& bosses) {
    presenter.show(GateTried{});
    // Both limits are needed: a hero at distance 40 but level 19 is repelled.
    if (hero.getDistanceTravelled() >= kGateDistance && hero.getLevel() >= kGateLevel) {
        presenter.show(GateOpens{});
        presenter.waitForKey();
        return bossEncounter(hero, bosses);
    }
    presenter.show(GateRepels{hero.getDistanceTravelled(), hero.getLevel()});
    return TripOutcome::Continue;
}

void Event::enemyEncounter(Character& hero, DynArr<Enemy>& enemies) {
    music.stop();
    music.loop(music::HarlBattle, MusicPlayer::IfPlaying::Yield);
    // Who moves first is drawn before the group is built. This fixes the order in which the shared
    // generator is used.
    const bool playerFirst = generator.below(2) == 0;
    enemies.clear();
    // By the same reading of below as the store's 5 to 14 stock, this makes 1 to 5 enemies, each
    // at the hero's level or up to two above it.
    const int groupSize = generator.below(5) + 1;
    for (int i = 0; i < groupSize; ++i) {
        const int level = saturatingAdd(generator.below(3), hero.getLevel());
        enemies.add(Enemy(generator, level));
    }
    // The result is dropped: every enemy fight continues the trip, whether it was won, fled or
    // lost.
    Battle<Enemy>(presenter, music, generator, hero, enemies, kEnemyRules).fight(playerFirst);
}

TripOutcome Event::bossEncounter(Character& hero, DynArr<Boss>& bosses) {
    music.stop();
    music.loop(music::DoskBoss, MusicPlayer::IfPlaying::Yield);
    presenter.colour(TextColour::Boss);
    const bool playerFirst = generator.below(2) == 0;
    bosses.clear();
    // The lone boss is always one level above the hero.
    bosses.add(Boss(generator, saturatingAdd(hero.getLevel(), 1)));
    const BattleResult result =
        Battle<Boss>(presenter, music, generator, hero, bosses, kBossRules).fight(playerFirst);
    // Fleeing from the boss and falling to it both leave the game running.
    if (result != BattleResult::Won) {
        return TripOutcome::Continue;
    }
    endingCredits();
    return TripOutcome::GameCompleted;
}

void Event::endingCredits() {
    presenter.show(EndingPlays{});
    presenter.waitForKey();
}

void Event::storeEncounter(Character& hero) {
    Store(presenter, generator).visit(hero);
}
