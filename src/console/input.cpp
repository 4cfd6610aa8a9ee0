#include "console/input.h"

#include <iomanip>
#include <istream>
#include <limits>

#include "console/input_ended.h"

namespace {

const char* const kNotValid = "Not a valid input. ";
const char* const kTryAgain = " Try again\n";

// Reads one int; false when the entry is not a number (or out of int range).
bool readInt(Console& console, int& value, int width) {
    std::istream& in = console.in();
    in >> std::setw(width) >> value;
    if (in.fail() && in.eof()) {
        throw InputEnded();
    }
    return !in.fail();
}

void resetAndDiscardLine(Console& console) {
    console.in().clear();
    discardLine(console);
}

void readInRange(Console& console, int& choice, int low, int bound, const std::string& screenText,
                 const char* prompt, int width) {
    console.out() << screenText << prompt << std::flush;
    while (!readInt(console, choice, width) || choice > bound || choice < low) {
        console.clearScreen();
        console.out() << kNotValid << kTryAgain << std::flush;
        console.pause();
        console.clearScreen();
        console.out() << "\n";
        resetAndDiscardLine(console);
        console.out() << screenText << prompt << std::flush;
    }
    resetAndDiscardLine(console);
}

} // namespace

void discardLine(Console& console) {
    // A last answer without a line end is still an answer: the end of input is
    // noticed by the next read, which finds nothing.
    console.in().ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

void readChoice(Console& console, int& choice, const int& bound, std::string screenText,
                int width) {
    readInRange(console, choice, 0, bound, screenText, " - Choice: ", width);
}

void readChoiceFromOne(Console& console, int& choice, const int& bound, std::string screenText,
                       int width) {
    readInRange(console, choice, 1, bound, screenText, " - Choice: ", width);
}

void readItemIndexOrCancel(Console& console, int& choice, const int& bound, std::string screenText,
                           int width) {
    readInRange(console, choice, -1, bound, screenText, " - Item Index: ", width);
}

void readCheckedNumber(Console& console, int& value, const std::function<bool(int)>& accepts,
                       const std::string& retryText) {
    while (!readInt(console, value, 1) || !accepts(value)) {
        console.out() << kNotValid << kTryAgain;
        resetAndDiscardLine(console);
        console.out() << retryText << std::flush;
    }
    resetAndDiscardLine(console);
    console.out() << std::endl;
}
