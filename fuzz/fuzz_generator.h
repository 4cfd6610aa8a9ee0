#pragma once

#include <cstdint>

#include "core/generator.h"

// A small deterministic generator seeded from the fuzzer's bytes.
class FuzzGenerator : public Generator {
public:
    explicit FuzzGenerator(std::uint32_t seed) : state(seed) {}
    int draw() override {
        state = state * 1103515245U + 12345U;
        return static_cast<int>((state >> 1) & 0x7FFFFFFFU);
    }

private:
    std::uint32_t state;
};
