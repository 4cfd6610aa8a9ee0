#include "characters/boss.h"

#include <algorithm>
#include <sstream>

Boss::Boss(Generator& generator, int requestedLevel)
    : name("The Demon Lord Urizen"), level(std::max(1, requestedLevel)) {
    hp = generator.below(20 * level) + 4 * level;
    hpMax = hp;
    damageMin = 5 * level;
    damageMax = 8 * level;
    defence = generator.below(level) * 10 + 5;
    accuracy = generator.below(level) * 12 + 6;
}

void Boss::takeDamage(int amount) {
    hp -= amount;
    if (hp <= 0) {
        hp = 0;
    }
}

int Boss::rollDamage(Generator& generator) const {
    return generator.below(damageMax) + damageMin;
}

std::string Boss::toBattleString() const {
    std::ostringstream text;
    text << " ~" << name << " | Level: " << level << " | Hp: " << hp << " / " << hpMax
         << " | Damage: " << damageMin << " - " << damageMax << " | Defence: " << defence
         << " | Accuracy: " << accuracy << "\n";
    return text.str();
}
