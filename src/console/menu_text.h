#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

// Menu-line formatters: they return text, the screens print it. A screen built from
// many lines uses the append forms, so the whole screen grows in one string.

// "~~~ " + text + " ~~~ \n\n"
std::string titleLine(std::string_view text);
// count copies of character, then "\n\n"
std::string separatorLine(int count, char character);
// "- (" + number + ") " + text + "\n"
std::string optionLine(unsigned number, std::string_view text);

void appendTitleLine(std::string& screen, std::string_view text);
void appendSeparatorLine(std::string& screen, int count, char character);
void appendOptionLine(std::string& screen, unsigned number, std::string_view text);

// The number in decimal, without padding.
template <std::integral Number> void appendNumber(std::string& screen, Number number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    screen.append(digits, end);
}
