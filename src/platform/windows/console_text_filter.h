#pragma once

#include <streambuf>

// What the player types at a console prompt, without the control characters that the
// console's line editing hands on as they are (Tab, Ctrl and a letter): an answer or a
// name is text up to its line end. Keys that are no text at all (arrows, Home, End,
// Escape, the function keys) never reach the line: the console's editing takes them.
class ConsoleTextFilter final : public std::streambuf {
public:
    explicit ConsoleTextFilter(std::streambuf* source) : source(source) {}

protected:
    int_type underflow() override;

private:
    std::streambuf* source;
    char current = 0;
};
