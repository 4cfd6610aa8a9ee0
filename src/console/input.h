#pragma once

#include <functional>
#include <string>

#include "console/console.h"

// Validated number input. Each routine prints the screen text and its prompt, reads
// an int and asks again (with the error screen) until the value lies between its
// lower end and bound; then the rest of the input line is discarded.
// All of them throw InputEnded when standard input ends.

// Accepts 0 to bound; prompt " - Choice: ".
void readChoice(Console& console, int& choice, const int& bound, std::string screenText,
                int width = 1);
// Accepts 1 to bound; prompt " - Choice: ".
void readChoiceFromOne(Console& console, int& choice, const int& bound, std::string screenText,
                       int width = 1);
// Accepts -1 (cancel) to bound; prompt " - Item Index: ".
void readItemIndexOrCancel(Console& console, int& choice, const int& bound, std::string screenText,
                           int width = 1);

// The screens' own quick check (inn, level-up, equip index, store questions): no
// screen clearing; a refused entry prints the error line and retryText, then reads
// again. Once accepted, the rest of the line is discarded and a line end printed.
void readCheckedNumber(Console& console, int& value, const std::function<bool(int)>& accepts,
                       const std::string& retryText);

// Discards the rest of the current input line; throws InputEnded at end of input.
void discardLine(Console& console);
