#pragma once

#include "characters/character.h"
#include "console/console.h"
#include "console/generator.h"

// Gregor's travelling store: a fresh stock for each visit, buying and selling.
class Store {
public:
    Store(Console& console, Generator& generator);

    void visit(Character& hero);

private:
    Console& console;
    Generator& generator;
};
