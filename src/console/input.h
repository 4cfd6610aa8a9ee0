#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

// Validated number input. Each routine prints the screen text and its prompt, reads
// an int and asks again (with the error screen) until the value lies between its
// lower end and bound; then the rest of the input line is discarded and the value
// returned. All of them throw InputEnded when standard input ends.

// How a refused number begins, on every screen.
inline constexpr std::string_view kNotValidInput = "Not a valid input. ";

// The numbers a prompt takes, as the player is told them.
struct NumberRange {
    int low;
    int high;
};

// Accepts 0 to bound; prompt " - Choice: ".
int readChoice(Console& console, int bound, std::string_view screen);
// Accepts 1 to bound; prompt " - Choice: ".
int readChoiceFromOne(Console& console, int bound, std::string_view screen);
// Accepts -1 (cancel) to bound; prompt " - Item Index: ".
int readItemIndexOrCancel(Console& console, int bound, std::string_view screen);

// The screens' own quick check (inn, level-up, equip index, store questions): no
// screen clearing; a refused entry prints the error line and retryText, then reads
// again. Once accepted, the rest of the line is discarded and a line end printed.
// `named` is what the prompt takes as the player is told it (`accepts` may take more).
int readCheckedNumber(Console& console, NumberRange named, const std::function<bool(int)>& accepts,
                      std::string_view retryText);

// What a prompt does when it refuses an entry: before the refused line is discarded,
// and after (each may be empty). Every prompt above is one of these.
struct Refusal {
    std::function<void()> beforeDiscard;
    std::function<void()> afterDiscard;
};
// Reads numbers until `accepts` takes one, answering each refusal as told; then the rest
// of the line is discarded and the number returned. The prompt has been shown.
int readNumberUntil(Console& console, const std::function<bool(int)>& accepts,
                    const Refusal& refusal);

// Discards the rest of the current input line; throws InputEnded at end of input.
void discardLine(Console& console);

// One line of input, of which at most limit bytes are kept: the rest of a longer line
// is read and dropped, so that no line costs more memory than that.
struct InputLine {
    std::string text;
    // Its line end was there; without it, the input ended right after the line.
    bool ended = false;
    // Nothing was dropped.
    bool whole = true;
};
// None when the input ends before the line starts.
std::optional<InputLine> readInputLine(std::istream& in, std::size_t limit);
