#pragma once

#include "characters/character.h"
#include "core/generator.h"
#include "items/inventory.h"
#include "screens/presenter.h"

// Gregor's travelling store: a fresh stock for each visit, buying and selling.
class Store {
public:
    Store(Presenter& presenter, Generator& generator);
    virtual ~Store() = default;

    void visit(Character& hero);

private:
    // 5 to 14 weapons and armour pieces of rarity 0 to 3, from the hero's level
    // to four above it.
    Inventory generateStock(int heroLevel);
    void buy(Character& hero, Inventory& stock);
    void sell(Character& hero);

    Presenter& presenter;
    Generator& generator;
};
