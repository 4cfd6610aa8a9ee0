#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/forwarding_output.h"

// The screen-reader mode's console: the same game on the platform's console, as one
// running transcript a screen reader can follow. What is said comes from the
// screen-reader presentation (ScreenReaderPresenter); this console only keeps the
// transcript: text reaches the platform in whole lines (a typed text at once, never a
// character at a time), nothing is cleared (a blank line stands where a screen would
// be), blank lines come one at a time, and the key prompt is said in words. Keys and
// answers are taken exactly as in the standard mode.
class ScreenReaderConsole : public Console {
public:
    // The words of the key prompt in this mode.
    static constexpr std::string_view ReaderPausePrompt = "Press a key.";

    explicit ScreenReaderConsole(std::unique_ptr<Console> platform);
    ~ScreenReaderConsole() override;

    void clearScreen() override;
    void pause() override;
    void setColour(int colour) override;
    bool keyPending() override { return inner->keyPending(); }
    bool keysArePressed() override { return inner->keysArePressed(); }
    void sleepMs(int milliseconds) override { inner->sleepMs(milliseconds); }
    bool typesText() override { return false; }
    void askingNumber(int low, int high) override;
    // The platform's own width is no concern of a transcript: lines are never broken.
    int lineWidth() override { return 0; }
    void showTypedAnswer(std::string_view typed) override;
    void finish(bool lastWordsStay) override;
    std::string outputFailure() override { return inner->outputFailure(); }

private:
    // The platform's input, shown the words before it first.
    class Answers : public std::streambuf {
    public:
        explicit Answers(ScreenReaderConsole& owner) : owner(owner) {}

    protected:
        int_type underflow() override;
        int_type uflow() override;
        std::streamsize showmanyc() override;

    private:
        // Reads through `read` (peek or take) once the prompt is shown; a character
        // read means the prompt is answered.
        int_type readAfterPrompt(int_type (std::streambuf::*read)());

        ScreenReaderConsole& owner;
    };

    void take(std::string_view text);
    void sayLine(const std::string& line);
    // Shows what is written of the line in progress (a prompt), before any wait.
    void showPartLine();
    // The player has answered a prompt on its line: the next text starts a new one.
    void answered();

    std::unique_ptr<Console> inner;
    // Gathers the game's text and hands it on a whole line at a time.
    ForwardingOutput lines{[this](std::string_view text) { take(text); }};
    Answers answers{*this};
    std::ostream textStream{&lines};
    std::istream answerStream{&answers};
    // What is written of the line in progress and not shown yet.
    std::string partLine;
    // Something of the line in progress has been shown (a prompt).
    bool lineOpen = false;
    // The last line said was blank (or nothing was said yet).
    bool afterBlank = true;
    bool finished = false;
};
