#pragma once

#include <functional>
#include <streambuf>
#include <utility>

// What the player types at a console prompt, without the control characters that the
// console's line editing hands on as they are (Tab, Ctrl and a letter): an answer or a
// name is text up to its line end. Keys that are no text at all (arrows, Home, End,
// Escape, the function keys) never reach the line: the console's editing takes them.
class ConsoleTextFilter final : public std::streambuf {
public:
    // `lineEnded` hears of every line end taken: the console's echo of the line has
    // moved the cursor to the start of the next.
    explicit ConsoleTextFilter(std::streambuf* source, std::function<void()> lineEnded = {})
        : source(source), lineEnded(std::move(lineEnded)) {}

protected:
    int_type underflow() override;

private:
    std::streambuf* source;
    std::function<void()> lineEnded;
    char current = 0;
};
