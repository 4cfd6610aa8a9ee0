#include "screens/standard_presenter.h"

#include <type_traits>

#include "console/input.h"
#include "console/input_ended.h"
#include "screens/standard_text.h"

namespace {

const char* const kNamePrompt = "Enter a name for the Character: ";

} // namespace

void StandardPresenter::show(const Screen& screen) {
    std::visit(
        [this](const auto& shown) {
            using Shown = std::decay_t<decltype(shown)>;
            if constexpr (std::is_same_v<Shown, IntroStory> || std::is_same_v<Shown, EndingPlays>) {
                type(console, shown);
            } else {
                say(console.out(), shown);
            }
        },
        screen);
}

int StandardPresenter::ask(const Question& question) {
    return std::visit([this](const auto& asked) { return ::ask(console, asked); }, question);
}

NameLine StandardPresenter::askName(std::size_t mostBytes) {
    console.out() << kNamePrompt << std::flush;
    std::optional<InputLine> read = readInputLine(console.in(), mostBytes);
    if (!read) {
        throw InputEnded();
    }
    return NameLine{std::move(read->text), read->whole};
}

void StandardPresenter::colour(TextColour colour) {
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
