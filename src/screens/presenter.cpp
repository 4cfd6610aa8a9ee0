/*
 * Console work that every presentation does the same: turning a screen colour into a console
 * colour, and reading a name line after a prompt.
 */
#include "screens/presenter.h"

#include <optional>

#include "console/input.h"
#include "console/input_ended.h"

void Presenter::setColour(Console& console, TextColour colour) {
    switch (colour) {
    case TextColour::Story:
        console.setColour(Console::BrightCyan);
        break;
    case TextColour::Town:
        console.setColour(Console::BrightWhite);
        break;
    case TextColour::Boss:
        console.setColour(Console::BrightMagenta);
        break;
    }
}

NameLine Presenter::readName(Console& console, std::string_view prompt, std::size_t mostBytes) {
    console.out() << prompt << std::flush;
    std::optional<InputLine> read = readInputLine(console.in(), mostBytes);
    // An input that gives no line at all is thrown as InputEnded, so a caller never gets back an
    // empty NameLine in its place.
    if (!read) {
        throw InputEnded();
    }
    return NameLine{std::move(read->text), read->whole};
}
