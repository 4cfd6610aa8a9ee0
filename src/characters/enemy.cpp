#include "characters/enemy.h"

#include <algorithm>

#include "core/int_math.h"
#include "screens/standard_text.h"

namespace {

// The multipliers of one kind of enemy, which takes over from its first level on.
struct Tier {
    int fromLevel;
    const char* name;
    int hpBase;       // hit points: draw mod (10 x level) + hpBase x level
    int damageMin;    // x level
    int damageMax;    // x level
    int defenceStep;  // defence: (draw mod level) x defenceStep + floor
    int accuracyStep; // accuracy: (draw mod level) x accuracyStep + floor
    int floor;
};

constexpr Tier kTiers[] = {
    {1, "Goblin", 2, 1, 2, 3, 4, 1},
    {10, "Orc", 3, 1, 3, 4, 5, 1},
    {15, "Demon", 4, 2, 3, 5, 6, 2},
    {20, "Daemon", 5, 2, 4, 6, 7, 2},
};

} // namespace

Enemy::Enemy(Generator& generator, int requestedLevel) : level(std::max(1, requestedLevel)) {
    // Every tier the level reaches rolls a whole enemy and the last one reached is kept.
    // The lower tiers' draws are spent all the same, so the rest of the game stays in step.
    for (const Tier& tier : kTiers) {
        if (level < tier.fromLevel) {
            break;
        }
        name = tier.name;
        hp = saturatingAdd(generator.below(scaled(10, level)), scaled(tier.hpBase, level));
        hpMax = hp;
        damageMin = scaled(tier.damageMin, level);
        damageMax = scaled(tier.damageMax, level);
        generator.draw(); // no figure depends on this one
        defence = saturatingAdd(scaled(tier.defenceStep, generator.below(level)), tier.floor);
        accuracy = saturatingAdd(scaled(tier.accuracyStep, generator.below(level)), tier.floor);
    }
}

int Enemy::getExpReward() const {
    return scaled(100, level);
}

void Enemy::takeDamage(int amount) {
    hp = clampToInt(static_cast<long long>(hp) - amount);
    if (hp <= 0) {
        hp = 0;
    }
}

int Enemy::rollDamage(Generator& generator) const {
    return saturatingAdd(generator.below(damageMax), damageMin);
}

std::string Enemy::toBattleString() const {
    return battleLine(battleRow());
}

FoeRow Enemy::battleRow() const {
    return {name, level, hp, hpMax, damageMin, damageMax, defence, accuracy};
}
