#pragma once

#include <cstddef>
#include <string>

// Where a console's keys come from: the platform's keyboard as the bytes a terminal
// sends (UTF-8 text, escape sequences for the other keys), read as they come. The
// console layer cuts them into keys and edits its lines from them (KeyInput).
class KeySource {
public:
    enum class Read {
        Got,   // bytes were added
        Woken, // the wait stopped without input: the console shows its screen again
        Ended, // the input has ended
    };

    KeySource() = default;
    KeySource(const KeySource&) = delete;
    KeySource& operator=(const KeySource&) = delete;
    virtual ~KeySource() = default;

    // Waits for input and appends what is there, at most `most` bytes, to `typed`.
    virtual Read read(std::string& typed, std::size_t most) = 0;
    // True when input is there to read within the given milliseconds (0: right now).
    virtual bool readableWithin(int milliseconds) = 0;
    // False where the player's input never ends (a page): Ctrl-D on an empty line, which
    // ends it on a terminal, is then no key at a prompt.
    virtual bool inputCanEnd() const { return true; }

protected:
    // Moves at most `most` bytes of what a source has `ready`, from `readyAt` on, to
    // `typed`; once all are handed over, `ready` is empty again. A long paste is handed
    // over piece by piece without moving the rest of it each time.
    static Read handOver(std::string& ready, std::size_t& readyAt, std::string& typed,
                         std::size_t most) {
        const std::size_t left = ready.size() - readyAt;
        const std::size_t taken = most < left ? most : left;
        typed.append(ready, readyAt, taken);
        readyAt += taken;
        if (readyAt == ready.size()) {
            ready.clear();
            readyAt = 0;
        }
        return Read::Got;
    }
};
