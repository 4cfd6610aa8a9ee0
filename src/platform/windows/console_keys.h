#pragma once

#include <cstddef>
#include <string>

#include <windows.h>

#include "console/key_source.h"
#include "platform/windows/console_key_bytes.h"

// The keys of a Windows console: its key events (ReadConsoleInputW), as the bytes a
// terminal sends for them. The console's own line input and echo must be off meanwhile.
class ConsoleKeys final : public KeySource {
public:
    explicit ConsoleKeys(HANDLE input) : input(input) {}

    Read read(std::string& typed, std::size_t most) override;
    bool readableWithin(int milliseconds) override;

private:
    // Takes the console's events into `ready`: those there are now, or with `wait` at
    // least one. False when the console cannot be read.
    bool takeEvents(bool wait);

    HANDLE input;
    ConsoleKeyBytes keyBytes;
    // The bytes of keys taken from the console and not read yet.
    std::string ready;
    std::size_t readyAt = 0;
};
