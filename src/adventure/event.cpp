#include "adventure/event.h"

#include "adventure/store.h"

Event::Event(Console& console, Generator& generator) : console(console), generator(generator) {}

TripOutcome Event::generateEvent(Character&, DynArr<Enemy>&, DynArr<Boss>&) {
    return TripOutcome::Continue;
}

void Event::enemyEncounter(Character&, DynArr<Enemy>&) {}

TripOutcome Event::bossEncounter(Character&, DynArr<Boss>&) {
    return TripOutcome::Continue;
}

void Event::endingCredits() {}

void Event::storeEncounter(Character& hero) {
    Store(console, generator).visit(hero);
}
