#include "adventure/store.h"

Store::Store(Console& console, Generator& generator) : console(console), generator(generator) {}

void Store::visit(Character&) {}
