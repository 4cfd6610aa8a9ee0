#include "adventure/event.h"

#include <ostream>
#include <string>

#include "adventure/battle.h"
#include "adventure/store.h"
#include "console/typewriter.h"
#include "core/int_math.h"
#include "music/music_files.h"

namespace {

// The boss gate opens to heroes who have come this far and grown this strong.
constexpr int kGateDistance = 30;
constexpr int kGateLevel = 20;

const BattleRules kEnemyRules{
    .hitCheer = "Yoshaaa! \nYou've succesfully hit the enemy!\n",
    .damageEnd = "!\n\n",
    .foeSlain = "Enemy has been defeated!\n\n",
    .goldPerLevel = 10,
    .goldBase = 1,
    .dropsLoot = true,
    .missText = "Damn! You've missed completely!\n\n",
    .escapeText = "\nYou've escaped succesfully!",
    .foeTurnHeader = "---- Enemy Turn ----\n",
    .drawsAttacker = true,
    .foeHitText = "Oh no\nThe enemy has landed a hit!!!\n",
    .dodgeText = "Hell yeah! you've dodged the enemy's attack! \n\n",
};

const BattleRules kBossRules{
    .hitCheer = "Unbeliveable! \n\nYou've actually got a hit on Urizen!!!\n",
    .damageEnd = "!!!\n\n",
    .foeSlain = "You did it. You've actually beaten Urizen!!!\n\n",
    .goldPerLevel = 30,
    .goldBase = 15,
    .dropsLoot = false,
    .missText = "Shit! Missing here is not an option!\n\n",
    .escapeText = "\n Classic Joestar bloodline manuever!",
    .foeTurnHeader = "==== Boss Turn ===\n",
    .drawsAttacker = false,
    .foeHitText = "This is the true might of a Demon Lord!!!\n"
                  "A tremendous force just impacted your very soul!!!\n",
    .dodgeText = "Wow! You we're actually able to dodge his attacks! \n\n",
};

// Each line takes about five seconds to type, however long it is.
constexpr int kEndingLineMs = 5000;
const char* const kEndingLines[] = {
    "CONGLATURATION !!!!",
    "YOU HAVE COMPLETED A GREAT GAME. ",
    "AND PROOVED THE JUSTICE OF OUR CULTURE. ",
    "NOW GO AND REST OUR HEROES ! ",
};

} // namespace

Event::Event(Console& console, MusicPlayer& music, Generator& generator)
    : console(console), music(music), generator(generator) {}

TripOutcome Event::generateEvent(Character& hero, DynArr<Enemy>& enemies, DynArr<Boss>& bosses) {
    switch (generator.below(3)) {
    case 0:
        console.out() << "An random enemy has appeared!!!\n\n";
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
    console.out() << "You tried going to the Demon layer\n";
    if (hero.getDistanceTravelled() >= kGateDistance && hero.getLevel() >= kGateLevel) {
        console.out() << "You felt how much stronger you are now by how easily it was to "
                         "destroy the barrier..\n\n"
                      << "*It's time to take him down!!!\n";
        console.pause();
        return bossEncounter(hero, bosses);
    }
    console.out() << "But you were repelled by the massive barrier that has a threshold\n\n"
                  << "*Gotta come back stronger!!!\n"
                  << "------------------------------------------------------------------\n\n"
                  << "Current distance travelled: " << hero.getDistanceTravelled()
                  << "   (Need to atleast travelled 30 times before figthing the boss)\n\n"
                  << "Current Level: " << hero.getLevel()
                  << "    (Need to have atleast level 20 to try your hand at the Demon Lord "
                     "Urizen)\n"
                  << std::endl;
    return TripOutcome::Continue;
}

void Event::enemyEncounter(Character& hero, DynArr<Enemy>& enemies) {
    music.stop();
    music.loop(music::HarlBattle, MusicPlayer::IfPlaying::Yield);
    const bool playerFirst = generator.below(2) == 0;
    enemies.clear();
    const int groupSize = generator.below(5) + 1;
    for (int i = 0; i < groupSize; ++i) {
        const int level = saturatingAdd(generator.below(3), hero.getLevel());
        enemies.add(Enemy(generator, level));
    }
    Battle<Enemy>(console, music, generator, hero, enemies, kEnemyRules).fight(playerFirst);
}

TripOutcome Event::bossEncounter(Character& hero, DynArr<Boss>& bosses) {
    music.stop();
    music.loop(music::DoskBoss, MusicPlayer::IfPlaying::Yield);
    console.setColour(Console::BrightMagenta);
    const bool playerFirst = generator.below(2) == 0;
    bosses.clear();
    bosses.add(Boss(generator, saturatingAdd(hero.getLevel(), 1)));
    const BattleResult result =
        Battle<Boss>(console, music, generator, hero, bosses, kBossRules).fight(playerFirst);
    if (result != BattleResult::Won) {
        return TripOutcome::Continue;
    }
    endingCredits();
    return TripOutcome::GameCompleted;
}

void Event::endingCredits() {
    for (const char* line : kEndingLines) {
        typeText(console, line, kEndingLineMs);
        console.out() << "\n\n";
    }
    console.pause();
}

void Event::storeEncounter(Character& hero) {
    Store(console, generator).visit(hero);
}
