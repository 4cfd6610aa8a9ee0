#pragma once

#include <stdexcept>

// The game cannot start (a save file that exists but cannot be used); the text says
// why and what was left as it was.
class StartupFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
