#pragma once

#include <string>

#include "core/generator.h"
#include "screens/battle_screens.h"

// An ordinary foe of the enemy encounters: a Goblin, Orc, Demon or Daemon whose figures
// are drawn from its level when it is made. Only its hit points change afterwards.
class Enemy {
public:
    // A level below 1 is taken as 1: every figure is drawn modulo the level.
    Enemy(Generator& generator, int requestedLevel);
    virtual ~Enemy() = default;
    Enemy(const Enemy&) = default;
    Enemy& operator=(const Enemy&) = default;
    Enemy(Enemy&&) = default;
    Enemy& operator=(Enemy&&) = default;

    const std::string& getName() const { return name; }
    int getLevel() const { return level; }
    int getHp() const { return hp; }
    int getHpMax() const { return hpMax; }
    int getDamageMin() const { return damageMin; }
    int getDamageMax() const { return damageMax; }
    int getDefence() const { return defence; }
    int getAccuracy() const { return accuracy; }

    void takeDamage(int amount);
    bool isAlive() const { return hp > 0; }
    // damageMin plus 0 to damageMax - 1: one draw.
    int rollDamage(Generator& generator) const;
    int getExpReward() const;
    // " ~Goblin | Level: 3 | Hp: 26 / 26 | Damage: 3 - 6 | Defence: 7 | Accuracy: 5\n"
    std::string toBattleString() const;
    // The foe as the target list's row shows it.
    FoeRow battleRow() const;

private:
    std::string name;
    int level = 1;
    int hp = 0;
    int hpMax = 0;
    int damageMin = 0;
    int damageMax = 0;
    int defence = 0;
    int accuracy = 0;
};
