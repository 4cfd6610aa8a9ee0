#pragma once

#include "characters/character.h"
#include "screens/presenter.h"

// The services between trips: the inn, levelling up, and the character menu with
// its sheet and equipping.
class Town {
public:
    explicit Town(Presenter& presenter);
    virtual ~Town() = default;

    // Sells the missing hit points at one gold each.
    void visitInn(Character& hero);
    // Gains a level if the experience allows, then puts every unspent stat point
    // into the one stat the player picks.
    void levelUpMenu(Character& hero);
    // Loops over the sheet and the equip screen until the player goes back.
    void characterMenu(Character& hero);

private:
    void equipScreen(Character& hero);

    Presenter& presenter;
};
