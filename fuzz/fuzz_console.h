#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "console/console.h"
#include "core/generator.h"

// A console fed from the fuzzer's bytes: it never waits, never sleeps and throws
// the output away, so a run is as fast as the game logic.
class FuzzConsole : public Console {
public:
    explicit FuzzConsole(const std::string& input)
        : Console(inputStream, sink), inputStream(input) {
        sink.setstate(std::ios::badbit);
    }

    void clearScreen() override {}
    void pause() override {}
    void setColour(int) override {}
    bool keyPending() override { return true; }
    void sleepMs(int) override {}

private:
    std::istringstream inputStream;
    std::ostringstream sink;
};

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
