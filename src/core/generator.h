#pragma once

// The source of every random draw of the game: non-negative numbers, like rand().
class Generator {
public:
    virtual ~Generator() = default;
    virtual int draw() = 0;

    // One draw modulo bound. A bound below 1 (possible only with values edited into
    // a save file) counts as 1, so no draw ever divides by zero.
    int below(int bound) {
        const unsigned value = static_cast<unsigned>(draw());
        const unsigned modulus = bound < 1 ? 1U : static_cast<unsigned>(bound);
        return static_cast<int>(value % modulus);
    }
};
