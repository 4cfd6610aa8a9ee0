/*
 * Draws share the C library's rand state, which the constructor seeds through srand.
 */
#include "console/c_random_generator.h"

#include <cstdlib>

CRandomGenerator::CRandomGenerator(unsigned seed) {
    std::srand(seed);
}

int CRandomGenerator::draw() {
    return std::rand();
}
