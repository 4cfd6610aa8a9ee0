#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/forwarding_output.h"
#include "music/music_player.h"

// A console that holds back everything a game shows (its text, the console's services
// and the music it asks for, in their order) until it is shown on the real console and
// music player, or dropped. An instant replay plays once through it: one that does not
// fit the game is refused with nothing shown, and one that fits is shown as if it had
// played straight through, without playing it a second time. Questions about the
// console (whether it types texts, whether a key is pending) are answered by the real
// one at once; the text is broken at the window's width by the real one as it shows it.
// Past mostBytes held, or when memory runs out holding it, it holds nothing more and
// says so (overflowed): such a game is played again on the real console once it is
// known to fit.
class DeferredConsole : public Console {
public:
    DeferredConsole(Console& shown, MusicPlayer& shownMusic, std::size_t mostBytes);

    void clearScreen() override { hold(Step::Clear); }
    void pause() override { hold(Step::Pause); }
    void setColour(int colour) override { hold(Step::Colour, colour); }
    bool keyPending() override { return shown.keyPending(); }
    bool keysArePressed() override { return shown.keysArePressed(); }
    void sleepMs(int milliseconds) override { hold(Step::Sleep, milliseconds); }
    bool typesText() override { return shown.typesText(); }
    void askingNumber(int low, int high) override { hold(Step::AskingNumber, low, high); }
    int lineWidth() override { return shown.lineWidth(); }
    // The real console breaks the text as it shows it, told of the words ahead in order.
    void wordAhead(std::string_view word) override { hold(Step::WordAhead, 0, 0, word); }
    void showTypedAnswer(std::string_view typed) override;
    void finish(bool lastWordsStay) override { hold(Step::Finish, lastWordsStay ? 1 : 0); }

    // The music player whose requests are held with the console's.
    MusicPlayer& music() { return heldMusic; }
    bool overflowed() const { return full; }
    // Shows everything held on the real console and music player, in order, and lets go
    // of it.
    void showHeld();

private:
    enum class Step {
        Flush,
        Clear,
        Pause,
        Colour,
        Sleep,
        AskingNumber,
        TypedAnswer,
        WordAhead,
        Finish,
        Play,
        Stop
    };
    // One service asked for, after the game's text up to textEnd; a typed answer or a
    // tune's name is the part of words after the step before's, up to wordsEnd.
    struct HeldStep {
        Step step;
        int first = 0;
        int second = 0;
        std::size_t textEnd = 0;
        std::size_t wordsEnd = 0;
    };

    class Music : public MusicPlayer {
    public:
        explicit Music(DeferredConsole& owner) : owner(owner) {}
        void loop(const std::string& fileName, IfPlaying ifPlaying) override;
        void stop() override { owner.hold(Step::Stop); }

    private:
        DeferredConsole& owner;
    };

    void holdText(std::string_view bytes);
    void hold(Step step, int first = 0, int second = 0, std::string_view words = {});
    void dropAll();

    Console& shown;
    MusicPlayer& shownMusic;
    std::size_t mostBytes;
    bool full = false;
    // The game's text, and the words of the steps (typed answers, tune names).
    std::string text;
    std::string words;
    std::vector<HeldStep> steps;
    ForwardingOutput textBuffer{[this](std::string_view bytes) { holdText(bytes); },
                                [this] { hold(Step::Flush); }};
    std::ostream textStream{&textBuffer};
    Music heldMusic{*this};
    // Unused: a replay's game reads its answers from the replay.
    std::istream noInput{nullptr};
};
