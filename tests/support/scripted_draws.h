#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "core/generator.h"

// Hands out the given draws in order. Asking for more than it holds fails the test
// (and throws, so the code under test stops right there).
class ScriptedDraws : public Generator {
public:
    ScriptedDraws(std::initializer_list<int> values) : draws(values) {}
    explicit ScriptedDraws(std::vector<int> values) : draws(std::move(values)) {}

    int draw() override {
        if (next >= draws.size()) {
            ADD_FAILURE() << "more draws asked for than the " << draws.size() << " scripted";
            throw std::logic_error("scripted draws exhausted");
        }
        return draws[next++];
    }

    std::size_t used() const { return next; }
    bool allUsed() const { return next == draws.size(); }

private:
    std::vector<int> draws;
    std::size_t next = 0;
};
