#include "adventure/battle.h"

#include <cstdint>
#include <ostream>

#include "adventure/hit_roll.h"
#include "adventure/loot.h"
#include "characters/boss.h"
#include "characters/enemy.h"
#include "console/input.h"
#include "core/int_math.h"
#include "music/music_files.h"

template <class Foe>
Battle<Foe>::Battle(Console& console, MusicPlayer& music, Generator& generator, Character& hero,
                    DynArr<Foe>& foes, const BattleRules& rules)
    : console(console), music(music), generator(generator), hero(hero), foes(foes), rules(rules) {}

template <class Foe> BattleResult Battle<Foe>::fight(bool playerFirst) {
    heroToMove = playerFirst;
    while (!escaped && !defeated && !won) {
        if (heroToMove) {
            playerTurn();
        } else {
            foeTurn();
        }
        endOfPassChecks();
    }
    if (won) {
        return BattleResult::Won;
    }
    return defeated ? BattleResult::Defeated : BattleResult::Escaped;
}

template <class Foe> void Battle<Foe>::playerTurn() {
    console.clearScreen();
    console.out() << "---- Player Turn ----\n\n";
    std::stringstream menu_str;
    menu_str << "---- Battle Menu ---- \n\n"
             << "HP: " << hero.getHp() << " / " << hero.getHpMax() << "\n\n"
             << "1) Attack\n"
             << "2) Escape\n\n";
    const int pchoice = readChoiceFromOne(console, 2, menu_str.str());
    if (pchoice == 1) {
        attack(menu_str);
    } else {
        console.out() << rules.escapeText << std::endl;
        escaped = true;
        music.stop();
    }
    heroToMove = false;
    console.pause();
}

template <class Foe> void Battle<Foe>::attack(std::stringstream& menu_str) {
    console.clearScreen();
    menu_str << " ~~~ Select which enemy: \n\n";
    for (std::uint32_t i = 0; i < foes.size(); ++i) {
        menu_str << "- (" << i << ") " << foes[i].toBattleString() << "\n";
    }
    const int pchoice = readChoice(console, static_cast<int>(foes.size()) - 1, menu_str.str());
    const auto index = static_cast<std::uint32_t>(pchoice);
    Foe& target = foes[index];

    const OpposedRolls rolls = rollOpposed(generator, hero.getAccuracy(), target.getDefence());
    if (rolls.playerRoll <= rolls.foeRoll) {
        console.out() << rules.missText;
        return;
    }
    console.out() << rules.hitCheer;
    const int damage = hero.rollDamage(generator);
    target.takeDamage(damage);
    console.out() << "Damage dealt: " << damage << rules.damageEnd;
    if (!target.isAlive()) {
        slay(target);
        foes.remove(index);
    }
}

template <class Foe> void Battle<Foe>::slay(const Foe& target) {
    console.out() << rules.foeSlain;
    const int exp = target.getExpReward();
    hero.gainExp(exp);
    const int gold =
        clampToInt(static_cast<long long>(generator.below(target.getLevel())) * rules.goldPerLevel +
                   rules.goldBase);
    hero.gainGold(gold);
    console.out() << "Exp Gained: " << exp << "\n"
                  << "Gold Gained: " << gold << "\n\n";
    if (rules.dropsLoot) {
        dropLoot(console, generator, hero);
    }
}

template <class Foe> void Battle<Foe>::foeTurn() {
    console.clearScreen();
    console.out() << rules.foeTurnHeader;
    std::uint32_t index = 0;
    if (rules.drawsAttacker) {
        index = static_cast<std::uint32_t>(generator.below(static_cast<int>(foes.size())));
        console.out() << "Enemy: " << index << "\n\n";
    } else {
        console.out() << "Enemy: " << foes.size() << "\n\n";
    }
    const Foe& attacker = foes[index];

    const int guard = saturatingAdd(hero.getDefence(), hero.getArmorDefenceTotal());
    const OpposedRolls rolls = rollOpposed(generator, guard, attacker.getAccuracy());
    if (rolls.foeRoll > rolls.playerRoll) {
        console.out() << rules.foeHitText;
        const int damage = attacker.rollDamage(generator);
        hero.takeDamage(damage);
        console.out() << "Damage dealt: " << damage << "!\n\n"
                      << "HP: " << hero.getHp() << " / " << hero.getHpMax() << "\n\n";
        if (!hero.isAlive()) {
            console.out() << "You've been defeated!\n\n";
            defeated = true;
        }
    } else {
        console.out() << rules.dodgeText;
    }
    heroToMove = true;
    console.pause();
}

template <class Foe> void Battle<Foe>::endOfPassChecks() {
    if (!hero.isAlive()) {
        music.stop();
        music.loop(music::WembDefeat, MusicPlayer::IfPlaying::Yield);
        defeated = true;
    } else if (foes.size() == 0) {
        music.stop();
        music.loop(music::TolvoVictory, MusicPlayer::IfPlaying::TakeOver);
        console.out() << "----------------------\n\n"
                      << "You've won!\n"
                      << "*Queue bomb ass victory fanfare!!!\n"
                      << std::endl;
        won = true;
    }
}

template class Battle<Enemy>;
template class Battle<Boss>;
