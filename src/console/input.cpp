/*
 * Reads numbers and bounded lines from the console's input. The range readers print the screen and
 * prompt, then hand readNumberUntil a test and a Refusal. It loops until the test passes, running
 * the refusal's steps around clearing the stream's error and discarding the rest of the line, and
 * discards that line once more on success. A read that fails at end of input throws InputEnded
 * from readInt.
 */
#include "console/input.h"

#include <istream>
#include <limits>

#include "console/input_ended.h"

namespace {

const char* const kTryAgain = " Try again\n";

// Reads one int; false when the entry is not a number (or out of int range).
bool readInt(Console& console, int& value) {
    std::istream& in = console.in();
    in >> value;
    // A failure without end of input is an entry that is not a number, which the caller refuses
    // and asks for again.
    if (in.fail() && in.eof()) {
        throw InputEnded();
    }
    return !in.fail();
}

void resetAndDiscardLine(Console& console) {
    // clear must come first, because ignore extracts nothing while the stream's failbit is set.
    console.in().clear();
    discardLine(console);
}

int readInRange(Console& console, int low, int bound, std::string_view screen,
                std::string_view prompt) {
    console.out() << screen << prompt << std::flush;
    console.askingNumber(low, bound);
    // With low 1 and bound 3, entering 7 or "x" clears the screen, shows the error, waits for a
    // key, and then prints the screen and prompt again.
    return readNumberUntil(console,
                           [low, bound](int choice) { return choice >= low && choice <= bound; },
                           {[&console] {
                                console.clearScreen();
                                console.out() << kNotValidInput << kTryAgain << std::flush;
                                console.pause();
                                console.clearScreen();
                                console.out() << "\n";
                            },
                            [&] {
                                console.out() << screen << prompt << std::flush;
                                console.askingNumber(low, bound);
                            }});
}

} // namespace

void discardLine(Console& console) {
    // A last answer without a line end is still an answer: the end of input is
    // noticed by the next read, which finds nothing.
    console.in().ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

int readChoice(Console& console, int bound, std::string_view screen) {
    return readInRange(console, 0, bound, screen, " - Choice: ");
}

int readChoiceFromOne(Console& console, int bound, std::string_view screen) {
    return readInRange(console, 1, bound, screen, " - Choice: ");
}

int readItemIndexOrCancel(Console& console, int bound, std::string_view screen) {
    return readInRange(console, -1, bound, screen, " - Item Index: ");
}

int readCheckedNumber(Console& console, NumberRange named, const std::function<bool(int)>& accepts,
                      std::string_view retryText) {
    console.askingNumber(named.low, named.high);
    const int value = readNumberUntil(console, accepts,
                                      {[&console] { console.out() << kNotValidInput << kTryAgain; },
                                       [&] {
                                           console.out() << retryText << std::flush;
                                           console.askingNumber(named.low, named.high);
                                       }});
    console.out() << std::endl;
    return value;
}

int readNumberUntil(Console& console, const std::function<bool(int)>& accepts,
                    const Refusal& refusal) {
    int value = 0;
    while (!readInt(console, value) || !accepts(value)) {
        if (refusal.beforeDiscard) {
            refusal.beforeDiscard();
        }
        resetAndDiscardLine(console);
        if (refusal.afterDiscard) {
            refusal.afterDiscard();
        }
    }
    // The accepted entry's line goes too, so "2 abc" yields 2 and leaves nothing for the next
    // read.
    resetAndDiscardLine(console);
    return value;
}

std::optional<InputLine> readInputLine(std::istream& in, std::size_t limit) {
    InputLine line;
    // The buffer holds limit bytes plus getline's terminating null; getline sets failbit when it
    // fills limit bytes before reaching the line end.
    line.text.assign(limit + 1, '\0');
    in.getline(line.text.data(), static_cast<std::streamsize>(line.text.size()));
    auto got = static_cast<std::size_t>(in.gcount());
    if (in.fail() && got == 0) {
        return std::nullopt;
    }
    line.whole = !in.fail();
    // Without failbit, eof means the line stopped at end of input with no newline; otherwise the
    // newline was extracted and gcount counts it.
    line.ended = line.whole && !in.eof();
    if (line.ended) {
        --got; // the line end
    }
    line.text.resize(got);
    if (!line.whole) {
        in.clear();
        // The dropped tail is read through to its line end, and reaching end of input instead
        // means the line had none.
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        line.ended = !in.eof();
    }
    return line;
}
