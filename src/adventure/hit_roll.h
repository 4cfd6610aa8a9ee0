#pragma once

#include "core/generator.h"

// The two rolls of one attack. Each side's chance is its share of the two figures in
// percent, truncated; the player's roll is always drawn first.
struct OpposedRolls {
    int playerRoll;
    int foeRoll;
};

// playerFigure is the hero's accuracy when the hero attacks and its whole defence when
// a foe attacks; foeFigure is the foe's defence or accuracy to match.
OpposedRolls rollOpposed(Generator& generator, int playerFigure, int foeFigure);

// A side's chance in percent: trunc(figure / (figure + other) x 100), at least 1.
// A side that truncates to 0 (or a contest of two zeros) still rolls, and always
// rolls 1, so a lopsided fight never divides by zero.
int hitChance(int figure, int other);
