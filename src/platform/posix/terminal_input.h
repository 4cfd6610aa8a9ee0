#pragma once

#include <array>
#include <functional>
#include <streambuf>

// Standard input as the terminal console reads it: the game's lines through the
// stream, and whole keys for key waits, both from one buffer so that keys typed ahead
// of a prompt reach it in order. Before every blocking read it calls `beforeWaiting`,
// which shows the game's output and may end the input (when that output can no longer
// be written, the game stops as if the player's input had ended). The stream is handed
// one byte at a time, so `onRead` hears of every byte the game takes, typed ahead or not.
class TerminalInput : public std::streambuf {
public:
    // Returns false when reading must stop.
    using BeforeWaiting = std::function<bool()>;
    using OnRead = std::function<void()>;

    TerminalInput(int fileDescriptor, BeforeWaiting beforeWaiting, OnRead onRead);

    // A descriptor that becomes readable when a wait must stop to let `beforeWaiting`
    // run again (a resumed game paints its screen), or -1 for none.
    void wakeOn(int descriptor) { wakeDescriptor = descriptor; }

    // Takes one whole key (an escape sequence or a UTF-8 character counts as one),
    // waiting for it. False when the input has ended.
    bool readKey();
    // True when a read would not wait: something is there to read, or the input has ended.
    bool readable();
    // Drops whatever was typed and not read yet.
    void discardTyped();

protected:
    int_type underflow() override;
    std::streamsize showmanyc() override;

private:
    // One read of whatever is there, after the unread bytes; false at the end of input.
    bool fill();
    bool readableWithin(int milliseconds) const;
    // Waits until input can be read; false when woken instead.
    bool waitForInput();
    // Makes `next` the next byte for the stream, which sees no further than it.
    void handOver(char* next);

    int descriptor;
    int wakeDescriptor = -1;
    BeforeWaiting beforeWaiting;
    OnRead onRead;
    std::array<char, 4096> buffer{};
    // The end of the bytes read and not yet taken (the stream's view ends earlier).
    char* held;
    bool ended = false;
};
