#pragma once

#include <stdexcept>
#include <string>

// The game cannot start (a save file that exists but cannot be used); the text says
// why and what was left as it was.
class StartupFailure : public std::runtime_error {
public:
    explicit StartupFailure(const std::string& what, bool outOfMemory = false)
        : std::runtime_error(what), memoryRanOut(outOfMemory) {}
    // The game could not start for want of memory, not for anything in its files.
    bool outOfMemory() const { return memoryRanOut; }

private:
    bool memoryRanOut;
};
