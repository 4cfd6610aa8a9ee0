// Arbitrary bytes as standard input to every validated-input routine: each call must
// either return a value in its range or end with InputEnded, and always consume input.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "console/input.h"
#include "console/input_ended.h"
#include "console/null_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int bound = data[0] % 12 - 1;
    const int choiceBound = bound < 0 ? 0 : bound;
    const int fromOneBound = bound < 1 ? 1 : bound;
    std::istringstream answers(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    NullConsole console(answers.rdbuf(), NullConsole::Keys::AlwaysPending);
    int value = 0;
    try {
        for (std::size_t round = 0; round <= size; ++round) {
            switch (round % 4) {
            case 0:
                value = readChoice(console, choiceBound, "menu\n");
                if (value < 0 || value > choiceBound) {
                    std::abort();
                }
                break;
            case 1:
                value = readChoiceFromOne(console, fromOneBound, "");
                if (value < 1 || value > fromOneBound) {
                    std::abort();
                }
                break;
            case 2:
                value = readItemIndexOrCancel(console, bound, "");
                if (value < -1 || value > bound) {
                    std::abort();
                }
                break;
            default:
                value = readCheckedNumber(
                    console, {1, 2}, [](int v) { return v == 1 || v == 2; }, "again: ");
                if (value != 1 && value != 2) {
                    std::abort();
                }
                break;
            }
        }
    } catch (const InputEnded&) {
        return 0;
    }
    // Every accepted answer uses at least one byte, so the input must have ended.
    std::abort();
}
