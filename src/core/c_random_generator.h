#pragma once

#include <array>
#include <cstdint>

#include "core/generator.h"

// The draws of the Linux C library's rand() after srand(seed), made by the game
// itself so that one seed plays one game on every platform (other C libraries
// have generators of their own).
class CRandomGenerator : public Generator {
public:
    explicit CRandomGenerator(unsigned seed);
    int draw() override;

private:
    // The additive feedback generator: each draw adds the word three places back
    // to the one thirty-one places back.
    static constexpr std::size_t kDegree = 31;
    static constexpr std::size_t kSeparation = 3;

    std::array<std::uint32_t, kDegree> state{};
    std::size_t front = kSeparation;
    std::size_t rear = 0;
};
