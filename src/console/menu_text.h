#pragma once

#include <string>

// Menu-line formatters: they return text, the screens print it.

// "~~~ " + text + " ~~~ \n\n"
std::string titleLine(const std::string& text);
// count copies of character, then "\n\n"
std::string separatorLine(int count, char character);
// "- (" + number + ") " + text + "\n"
std::string optionLine(unsigned number, const std::string& text);
