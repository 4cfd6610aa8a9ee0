/*
 * Rolls the final foe's hit points, defence and accuracy from its level once at construction, then
 * serves battle code by lowering hp, rolling damage and showing itself as a line or target row.
 */
#include "characters/boss.h"

#include <algorithm>

#include "core/int_math.h"
#include "screens/standard_text.h"

Boss::Boss(Generator& generator, int requestedLevel)
    : name("The Demon Lord Urizen"), level(std::max(1, requestedLevel)) {
    // Three draws are made, hit points then defence then accuracy; reordering them changes the
    // boss a given generator state yields.
    hp = saturatingAdd(generator.below(scaled(20, level)), scaled(4, level));
    hpMax = hp;
    damageMin = scaled(5, level);
    damageMax = scaled(8, level);
    defence = saturatingAdd(scaled(10, generator.below(level)), 5);
    accuracy = saturatingAdd(scaled(12, generator.below(level)), 6);
}

int Boss::getExpReward() const {
    return scaled(1000, level);
}

void Boss::takeDamage(int amount) {
    hp = clampToInt(static_cast<long long>(hp) - amount);
    if (hp <= 0) {
        hp = 0;
    }
}

int Boss::rollDamage(Generator& generator) const {
    return saturatingAdd(generator.below(damageMax), damageMin);
}

std::string Boss::toBattleString() const {
    return battleLine(battleRow());
}

FoeRow Boss::battleRow() const {
    return {name, level, hp, hpMax, damageMin, damageMax, defence, accuracy};
}
