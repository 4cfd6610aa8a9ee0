/*
 * Each console service and music request becomes a HeldStep that points into two growing strings:
 * text for the game's bytes and words for answers and tune names. showHeld later replays them in
 * order on the real console. holdText and hold both enforce the byte budget. Once it is exceeded
 * or memory runs out, dropAll frees everything and sets full, and every later hold is a no-op
 * until showHeld clears it.
 */
#include "replay/deferred_console.h"

#include <new>

DeferredConsole::DeferredConsole(Console& shown, MusicPlayer& shownMusic, std::size_t mostBytes)
    : Console(noInput, textStream), shown(shown), shownMusic(shownMusic), mostBytes(mostBytes) {
    // Broken here too, the text would be broken twice, the second time at held columns.
    keepWholeLines();
    // The real console's running-transcript setting is carried over, so the held game runs in the
    // same mode.
    if (shown.runningTranscript()) {
        setRunningTranscript();
    }
}

void DeferredConsole::showTypedAnswer(std::string_view typed) {
    hold(Step::TypedAnswer, 0, 0, typed);
}

void DeferredConsole::holdText(std::string_view bytes) {
    if (full) {
        return;
    }
    // Running out of memory is treated like passing the budget: everything is dropped and
    // overflowed() reports it.
    try {
        text += bytes;
    } catch (const std::bad_alloc&) {
        dropAll();
        return;
    }
    // Steps count at their struct size. For example, with mostBytes 1000, 900 text bytes, 60 word
    // bytes and two steps of 24 bytes come to 1008, and everything is dropped.
    if (text.size() + words.size() + steps.size() * sizeof(HeldStep) > mostBytes) {
        dropAll();
    }
}

void DeferredConsole::hold(Step step, int first, int second, std::string_view named) {
    if (full) {
        return;
    }
    try {
        // The words go in first so the step's wordsEnd includes them. textEnd records all text
        // held so far, so the step is shown after it. If push_back throws after the words grew,
        // dropAll clears them anyway.
        words += named;
        steps.push_back(HeldStep{step, first, second, text.size(), words.size()});
    } catch (const std::bad_alloc&) {
        dropAll();
        return;
    }
    // Adds no text but reruns the budget check for the new step and words.
    holdText({});
}

void DeferredConsole::dropAll() {
    full = true;
    text = std::string();
    words = std::string();
    steps = std::vector<HeldStep>();
}

void DeferredConsole::showHeld() {
    std::ostream& out = shown.out();
    std::size_t textShown = 0;
    std::size_t wordsShown = 0;
    // Each step first writes the text held before it, then takes its own slice of words, which
    // starts where the previous step's ended.
    for (const HeldStep& held : steps) {
        out.write(text.data() + textShown, static_cast<std::streamsize>(held.textEnd - textShown));
        textShown = held.textEnd;
        const std::string_view named(words.data() + wordsShown, held.wordsEnd - wordsShown);
        wordsShown = held.wordsEnd;
        switch (held.step) {
        case Step::Flush:
            out.flush();
            break;
        case Step::Clear:
            shown.clearScreen();
            break;
        case Step::Pause:
            shown.pause();
            break;
        case Step::Colour:
            shown.setColour(held.first);
            break;
        case Step::Sleep:
            shown.sleepMs(held.first);
            break;
        case Step::AskingNumber:
            shown.askingNumber(held.first, held.second);
            break;
        case Step::TypedAnswer:
            shown.showTypedAnswer(named);
            break;
        case Step::WordAhead:
            shown.wordAhead(named);
            break;
        case Step::Finish:
            shown.finish(held.first != 0);
            break;
        case Step::Play:
            // first carries the IfPlaying value that Music::loop stored as an int.
            shownMusic.loop(std::string(named), static_cast<MusicPlayer::IfPlaying>(held.first));
            break;
        case Step::Stop:
            shownMusic.stop();
            break;
        }
    }
    // This is the text written after the last step.
    out.write(text.data() + textShown, static_cast<std::streamsize>(text.size() - textShown));
    // Frees the storage; resetting full lets this console hold again.
    dropAll();
    full = false;
}

void DeferredConsole::Music::loop(const std::string& fileName, IfPlaying ifPlaying) {
    owner.hold(Step::Play, static_cast<int>(ifPlaying), 0, fileName);
}
