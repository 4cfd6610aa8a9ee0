#include <gtest/gtest.h>

#include <cstdlib>

#include "core/c_random_generator.h"

namespace {

// The game's own generator must draw exactly what this system's rand() draws, so
// that every seed plays the game it always played.
TEST(CRandomGenerator, DrawsWhatTheLinuxCLibraryDraws) {
    for (const unsigned seed : {0U, 1U, 2U, 42U, 2147483647U, 2147483648U, 4294967295U}) {
        CRandomGenerator generator(seed);
        std::srand(seed);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(generator.draw(), std::rand()) << "seed " << seed << ", draw " << i;
        }
    }
}

} // namespace
