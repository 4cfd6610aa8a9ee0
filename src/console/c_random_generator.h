#pragma once

#include "console/generator.h"

// The C library generator, seeded once when the game starts.
class CRandomGenerator : public Generator {
public:
    explicit CRandomGenerator(unsigned seed);
    int draw() override;
};
