/*
 * Runs one fight as alternating turns between the hero and a list of foes that the caller owns,
 * with the flags on the Battle object as the only state the turns share. fight calls playerTurn or
 * foeTurn depending on heroToMove, then endOfPassChecks after every turn, and loops until escaped,
 * defeated or won is set. A hero attack that kills a foe removes it from the caller's list, so the
 * list shrinks in place and an empty list ends the fight as a win. Both the Enemy and the Boss
 * forms are compiled here.
 */
#include "adventure/battle.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "adventure/hit_roll.h"
#include "adventure/loot.h"
#include "characters/boss.h"
#include "characters/enemy.h"
#include "core/int_math.h"
#include "music/music_files.h"

template <class Foe>
Battle<Foe>::Battle(Presenter& presenter, MusicPlayer& music, Generator& generator, Character& hero,
                    DynArr<Foe>& foes, const BattleRules& rules)
    : presenter(presenter), music(music), generator(generator), hero(hero), foes(foes),
      rules(rules) {}

// Each turn hands the move to the other side itself, so turns alternate from whichever side
// playerFirst picks. won is tested first; otherwise defeated outranks escaped.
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
    presenter.clear();
    presenter.show(PlayerTurnBegins{});
    const BattleMenu menu{hero.getHp(), hero.getHpMax()};
    // Any answer other than 1 counts as fleeing. endOfPassChecks finds the hero alive and foes
    // left, so the loop then stops on escaped before any foe can strike.
    if (presenter.ask(menu) == 1) {
        attack(menu);
    } else {
        presenter.show(HeroEscaped{rules.kind});
        escaped = true;
        music.stop();
    }
    heroToMove = false;
    presenter.waitForKey();
}

template <class Foe> std::vector<FoeRow> Battle<Foe>::foeRows() const {
    std::vector<FoeRow> rows;
    rows.reserve(foes.size());
    for (std::uint32_t i = 0; i < foes.size(); ++i) {
        rows.push_back(foes[i].battleRow());
    }
    return rows;
}

template <class Foe> void Battle<Foe>::attack(const BattleMenu& menu) {
    presenter.clear();
    const int pchoice = presenter.ask(FoeChoice{menu, foeRows()});
    // The answer serves both as the index into the list and as the foe's number in the screens
    // that follow.
    const auto index = static_cast<std::uint32_t>(pchoice);
    Foe& target = foes[index];

    const OpposedRolls rolls = rollOpposed(generator, hero.getAccuracy(), target.getDefence());
    // Ties go to the foe: the hero hits only with a strictly higher roll, so rolls of 40 and 40
    // are a miss.
    if (rolls.playerRoll <= rolls.foeRoll) {
        presenter.show(HeroMissed{rules.kind, {target.getName(), pchoice}});
        return;
    }
    const int damage = hero.rollDamage(generator);
    target.takeDamage(damage);
    presenter.show(HeroHit{rules.kind, damage, {target.getName(), pchoice}});
    // slay reads the target's name, level and rewards, so it runs while the foe is still in the
    // list.
    if (!target.isAlive()) {
        slay(target, pchoice);
        foes.remove(index);
    }
}

template <class Foe> void Battle<Foe>::slay(const Foe& target, int number) {
    const int exp = target.getExpReward();
    hero.gainExp(exp);
    // The product is formed in long long before clampToInt. With the enemy rules, a draw of 3 pays
    // 3 x 10 + 1 = 31 gold.
    const int gold =
        clampToInt(static_cast<long long>(generator.below(target.getLevel())) * rules.goldPerLevel +
                   rules.goldBase);
    hero.gainGold(gold);
    presenter.show(FoeSlain{rules.kind, exp, gold, {target.getName(), number}});
    if (rules.dropsLoot) {
        if (const std::optional<LootDropped> loot = dropLoot(generator, hero)) {
            presenter.show(*loot);
        }
    }
}

template <class Foe> void Battle<Foe>::foeTurn() {
    presenter.clear();
    std::uint32_t index = 0;
    // Without a drawn attacker, the foe at index 0 strikes but is announced under the list size (1
    // for a lone boss). With a draw, the drawn index is used for both.
    int shownNumber = static_cast<int>(foes.size());
    if (rules.drawsAttacker) {
        index = static_cast<std::uint32_t>(generator.below(static_cast<int>(foes.size())));
        shownNumber = static_cast<int>(index);
    }
    const Foe& attacker = foes[index];
    const Target who{attacker.getName(), static_cast<int>(index)};
    presenter.show(FoeTurnBegins{rules.kind, shownNumber, who});

    // The hero's side is base defence plus worn armour, joined with saturatingAdd. Here the foe
    // needs a strictly higher roll, so ties go to the hero.
    const int guard = saturatingAdd(hero.getDefence(), hero.getArmorDefenceTotal());
    const OpposedRolls rolls = rollOpposed(generator, guard, attacker.getAccuracy());
    if (rolls.foeRoll > rolls.playerRoll) {
        const int damage = attacker.rollDamage(generator);
        hero.takeDamage(damage);
        defeated = !hero.isAlive();
        presenter.show(
            HeroStruck{rules.kind, damage, hero.getHp(), hero.getHpMax(), defeated, who});
    } else {
        presenter.show(HeroDodged{rules.kind, who});
    }
    heroToMove = true;
    presenter.waitForKey();
}

// Checks the hero before the list, so a fallen hero is always recorded as defeated and gets the
// defeat music, even if defeated was already set during the foe's turn.
template <class Foe> void Battle<Foe>::endOfPassChecks() {
    if (!hero.isAlive()) {
        music.stop();
        music.loop(music::WembDefeat, MusicPlayer::IfPlaying::Yield);
        defeated = true;
    } else if (foes.size() == 0) {
        music.stop();
        music.loop(music::TolvoVictory, MusicPlayer::IfPlaying::TakeOver);
        presenter.show(FightWon{});
        won = true;
    }
}

// Explicit instantiations: the member definitions exist only in this file, so these are the two
// foe types Battle can be used with.
template class Battle<Enemy>;
template class Battle<Boss>;
