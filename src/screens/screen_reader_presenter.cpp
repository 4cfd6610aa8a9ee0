/*
 * Puts screens and questions to the ear: plain screens become lines through spokenLines, questions
 * pair answerRule's numbers with spokenQuestion's words, and answers go through readNumberUntil.
 * The story and the ending are typed straight to the console instead. One SpokenMemory is shared
 * by show and ask, so what a screen records decides how much the next question repeats.
 */
#include "screens/screen_reader_presenter.h"

#include <string>
#include <type_traits>

#include "console/input.h"
#include "console/typewriter.h"
#include "screens/answer_rule.h"
#include "screens/story_text.h"

namespace {

// The typed texts come whole on this console, and still look for the key that hurries
// them, as the standard presentation's do: the key waits after them take the same keys.
void tell(Console& console, const IntroStory&) {
    // Each paragraph is first typed in full through typedParagraph, then each of its passages is
    // written on its own line, using the spoken wording when a passage has one.
    for (const StoryParagraph& paragraph : kIntroParagraphs) {
        lookForKeysAsTyping(console, typedParagraph(paragraph));
        for (int i = 0; i < paragraph.count; ++i) {
            const StoryPassage& passage = paragraph.passages[static_cast<std::size_t>(i)];
            const std::string_view text = passage.spoken.empty() ? passage.text : passage.spoken;
            // Trailing spaces are cut: find_last_not_of returns npos for a passage that is empty
            // or all spaces, and npos + 1 wraps to 0, so such a passage prints as an empty line.
            console.out() << text.substr(0, text.find_last_not_of(' ') + 1) << "\n";
        }
    }
    // One flush after the whole story rather than one per line.
    console.out() << std::flush;
}

// Each ending line is typed at kEndingLineMs and ended with a newline of its own.
void tell(Console& console, const EndingPlays&) {
    for (const std::string_view line : kEndingLines) {
        typeText(console, std::string(line), kEndingLineMs);
        console.out() << "\n";
    }
}

} // namespace

void ScreenReaderPresenter::show(const Screen& screen) {
    std::visit(
        [this](const auto& shown) {
            using Shown = std::decay_t<decltype(shown)>;
            // These two are told here rather than through spokenLines, whose overloads for them
            // return no lines.
            if constexpr (std::is_same_v<Shown, IntroStory> || std::is_same_v<Shown, EndingPlays>) {
                tell(console, shown);
            } else {
                sayLines(spokenLines(shown, memory));
            }
        },
        screen);
}

void ScreenReaderPresenter::sayLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        console.out() << line << '\n';
    }
    console.out() << std::flush;
}

void ScreenReaderPresenter::putQuestion(const SpokenQuestion& spoken, int low, int high) {
    console.out() << spoken.question << '\n';
    sayLines(spoken.options);
    console.out() << spoken.prompt << std::flush;
    // Called only after the prompt has been flushed, with the numbers the question names.
    console.askingNumber(low, high);
}

int ScreenReaderPresenter::ask(const Question& question) {
    // The spoken question is built once per asking. Building it again after a refusal would find
    // the foes already in memory and shorten their lines, so the re-ask reuses the same words.
    const AnswerRule rule = answerRule(question);
    const SpokenQuestion spoken = spokenQuestion(question, memory);
    putQuestion(spoken, rule.low, rule.high);
    // The first callback says the refusal, naming the rule's range; the second puts the same
    // question again, options included.
    return readNumberUntil(console, rule.accepts,
                           {[this, &rule] {
                                console.out() << spokenRefusal(rule.low, rule.high) << '\n'
                                              << std::flush;
                                // True only for menu rules; a screen's own check says its line and
                                // goes straight back to the question.
                                if (rule.refusalWaitsForAKey) {
                                    console.pause();
                                }
                            },
                            [this, &rule, &spoken] { putQuestion(spoken, rule.low, rule.high); }});
}

NameLine ScreenReaderPresenter::askName(std::size_t mostBytes) {
    // The prompt is written by readName, which also keeps at most mostBytes of the answer.
    return readName(console, "Enter a name for the character: ", mostBytes);
}

void ScreenReaderPresenter::colour(TextColour colour) {
    // Uses the same colour mapping as every console presentation.
    setColour(console, colour);
}
