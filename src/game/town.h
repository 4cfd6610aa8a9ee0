#pragma once

#include "characters/character.h"
#include "console/console.h"

// The services between trips: the inn, levelling up, and the character menu with
// its sheet and equipping.
class Town {
public:
    explicit Town(Console& console);

    void visitInn(Character& hero);
    void levelUpMenu(Character& hero);
    void characterMenu(Character& hero);

private:
    Console& console;
};
