#pragma once

#include <stdexcept>

// Standard input has ended (or can no longer be read) while the game waited for an
// answer. Nothing can go on without a player, so main ends the program on it.
class InputEnded : public std::runtime_error {
public:
    InputEnded() : std::runtime_error("input ended") {}
};
