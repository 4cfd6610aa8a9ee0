#include "adventure/hit_roll.h"

#include <algorithm>
#include <cmath>

int hitChance(int figure, int other) {
    // In double precision, as two figures from a hand-edited save may not sum in an int.
    const double sum = static_cast<double>(figure) + static_cast<double>(other);
    if (!(sum > 0.0)) {
        return 1;
    }
    const double percent = std::trunc(static_cast<double>(figure) / sum * 100.0);
    // A negative figure can push the other side past 100: keep it a sane modulus.
    return static_cast<int>(std::clamp(percent, 1.0, 1.0e9));
}

OpposedRolls rollOpposed(Generator& generator, int playerFigure, int foeFigure) {
    const int playerChance = hitChance(playerFigure, foeFigure);
    const int foeChance = hitChance(foeFigure, playerFigure);
    const int playerRoll = generator.below(playerChance) + 1;
    const int foeRoll = generator.below(foeChance) + 1;
    return {playerRoll, foeRoll};
}
