#pragma once

#include <cstddef>
#include <string>

#include "console/key_source.h"

// The keys of a POSIX terminal (or whatever standard input is): the bytes read from a
// file descriptor. A wait for them can be cut short by a second descriptor, so that a
// resumed game paints its screen before it waits again.
class TerminalKeys final : public KeySource {
public:
    explicit TerminalKeys(int descriptor) : descriptor(descriptor) {}

    // A descriptor that becomes readable when a wait must stop, or -1 for none.
    void wakeOn(int descriptor) { wakeDescriptor = descriptor; }

    Read read(std::string& typed, std::size_t most) override;
    bool readableWithin(int milliseconds) override;

private:
    // Waits until input can be read; false when woken instead.
    bool waitForInput();

    int descriptor;
    int wakeDescriptor = -1;
};
