/*
 * Connects the Presenter interface to the free say, type and ask functions. It visits the screen
 * or question and calls the overload for the alternative it holds, always on the one console.
 */
#include "screens/standard_presenter.h"

#include <type_traits>

#include "console/input.h"
#include "screens/answer_rule.h"
#include "screens/standard_text.h"

namespace {

const char* const kNamePrompt = "Enter a name for the Character: ";

} // namespace

void StandardPresenter::show(const Screen& screen) {
    std::visit(
        [this](const auto& shown) {
            using Shown = std::decay_t<decltype(shown)>;
            // The intro and ending are typed on the console itself; every other screen needs a say
            // overload for an output stream, or this does not compile.
            if constexpr (std::is_same_v<Shown, IntroStory> || std::is_same_v<Shown, EndingPlays>) {
                type(console, shown);
            } else {
                say(console.out(), shown);
            }
        },
        screen);
}

int StandardPresenter::ask(const Question& question) {
    // The leading :: reaches the free ask functions, which the member named ask would otherwise
    // hide.
    return std::visit([this](const auto& asked) { return ::ask(console, asked); }, question);
}

NameLine StandardPresenter::askName(std::size_t mostBytes) {
    return readName(console, kNamePrompt, mostBytes);
}

void StandardPresenter::colour(TextColour colour) {
    setColour(console, colour);
}

int readChecked(Console& console, const Question& question, std::string_view retryText) {
    const AnswerRule rule = answerRule(question);
    return readCheckedNumber(console, {rule.low, rule.high}, rule.accepts, retryText);
}
