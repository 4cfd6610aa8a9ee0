#include "game/town.h"

Town::Town(Console& console) : console(console) {}

void Town::visitInn(Character&) {}

void Town::levelUpMenu(Character&) {}

void Town::characterMenu(Character&) {}
