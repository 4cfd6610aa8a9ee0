#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <windows.h>

// UTF-8 text shown in a console window, which takes UTF-16 (WriteConsoleW): the one way
// the game's lines and the echo of typing reach the window, so every script shows as it
// was typed. Text may come in pieces that split a character; its first bytes wait for the
// rest, and a character is only ever shown whole.
class ConsoleText {
public:
    using WriteUnits = std::function<void(std::wstring_view)>;

    explicit ConsoleText(WriteUnits writeUnits) : writeUnits(std::move(writeUnits)) {}
    // Text written to the console window behind `window`.
    static ConsoleText of(HANDLE window);

    void write(std::string_view text);

private:
    WriteUnits writeUnits;
    // The first bytes of a character whose last ones have not come yet.
    std::string held;
};
