#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "console/wrapping_output.h"

// The game's window on the world: the text streams it reads and writes, and the
// services of the terminal (clearing, waiting for a key, colours, typed-text timing).
// The music has a seam of its own beside it (music/music_player.h). Every screen goes through one
// of these, so a test can replace the whole terminal with a recording one.
//
// Every text the game writes is broken between words at lineWidth() on its way to the
// console's own output stream (see WordWrap); a console that shows text of its own on
// the same screen (a prompt, the echo of a typed line) tells the wrap of it.
class Console {
public:
    // `out` is the console's own output; the game writes to out(), which wraps into it.
    // Neither stream is used before the console is built.
    Console(std::istream& in, std::ostream& out)
        : input(in), output(out),
          wrapping(out, [this] { return wholeLines && !screenReadElsewhere() ? 0 : lineWidth(); }),
          wrapped(&wrapping) {}
    virtual ~Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    std::istream& in() { return input; }
    std::ostream& out() { return wrapped; }

    virtual void clearScreen() = 0;
    // What every console shows while it waits for a key, unless a presentation has
    // chosen other words for it (setPausePrompt).
    static constexpr std::string_view PausePrompt = "Press any key to continue . . . ";
    std::string_view pausePrompt() const { return keyPrompt; }
    void setPausePrompt(std::string_view words) { keyPrompt = words; }
    // The game's output is one running transcript that is never cleared (the screen-reader
    // presentation): nothing already read is shown again, not even after the game was
    // stopped and resumed. A console in front of another keeps the mark of the one it
    // stands before, and the game's screens are then said for the ear.
    bool runningTranscript() const { return transcript; }
    void setRunningTranscript() { transcript = true; }
    // Shows the key prompt and waits for one key (a key that sped up a typed text and
    // is still pending answers it). The key is a fresh one: never what is left of a
    // line the game's input stream has read, which stays there for the stream.
    virtual void pause() = 0;
    // The colours the game asks for, as numbered by the classic console attributes.
    static constexpr int BrightWhite = 15;
    static constexpr int BrightCyan = 11;
    static constexpr int BrightMagenta = 13;
    virtual void setColour(int colour) = 0;
    // True when a key press is waiting; the key stays unread.
    virtual bool keyPending() = 0;
    // False when the input is a pipe or a file, where nobody presses keys: its bytes, and
    // its end whenever it comes, are answers, never a viewer's key that stops a replay.
    virtual bool keysArePressed() { return true; }
    virtual void sleepMs(int milliseconds) = 0;
    // False when typed texts are shown at once rather than at their reading pace (the
    // keys are still checked for as they would be while typing).
    virtual bool typesText() { return true; }
    // The game now reads a number from low to high; its prompt has been written.
    virtual void askingNumber(int low, int high) {
        (void)low;
        (void)high;
    }
    // The width of the window the game's text is broken to fit (between words), or 0
    // when it goes out as it is (a pipe, a file, a test, a console in front of another,
    // whose own wrap does the breaking).
    virtual int lineWidth() { return 0; }
    // The word that follows the blanks the game writes next, for a text shown a character
    // at a time: the wrap cannot see the word's end before it shows its start, so the
    // blanks end the line where the word would not fit on it.
    virtual void wordAhead(std::string_view word) { wrapping.wordAhead(word); }
    // The width of the window standard error shows in, for the program's own last words
    // said there after the game, or 0 when it is no window.
    virtual int errorLineWidth() { return 0; }
    // What was typed for an answer somewhere else (a replay), line end included, shown
    // where the game takes it, as the player's own typing shows on this console's screen.
    // A console with no screen to show it on (a pipe, a file) shows nothing, so the
    // game's text stays as it is.
    virtual void showTypedAnswer(std::string_view typed) {
        if (showsTypedAnswers()) {
            showTyping(typed);
        }
    }

    // The game is over: the terminal goes back to the player as it was found. With
    // lastWordsStay, what the game said just before its last key wait (the farewell, the
    // ending) is shown where it stays visible. Nothing is written after this.
    virtual void finish(bool lastWordsStay) {
        (void)lastWordsStay;
        wrapped.flush();
    }
    // Why the game's output could not be written, or empty when all of it was.
    virtual std::string outputFailure() {
        if (wrapping.ranOutOfMemory()) {
            return "out of memory";
        }
        return output.bad() || wrapped.bad() ? "write error" : "";
    }

    // The game's text goes out in the lines it was written in, never broken at the
    // window's edge, for a presentation whose lines are each read out whole (a line end
    // put in would have a screen reader pause in the middle of a sentence).
    void keepWholeLines() { wholeLines = true; }

protected:
    // The wrap of the game's text, for a console that writes beside it.
    WrappingOutput& wrap() { return wrapping; }
    // True when the player watches this console's screen (a window, not a pipe or a file).
    virtual bool showsTypedAnswers() { return false; }
    // True when a screen reader reads the game's text from somewhere other than this
    // console's screen, which then breaks its lines between words even where whole lines
    // are kept.
    virtual bool screenReadElsewhere() { return false; }
    // What typing `typed` shows on the screen: the text itself after the game's, which
    // stays out of the game's own text (the wrap shows what it holds first, and goes on
    // from where the typing left the cursor).
    virtual void showTyping(std::string_view typed) {
        wrapping.release();
        output << typed;
        wrapping.noteShown(typed);
    }

private:
    std::istream& input;
    std::ostream& output;
    std::string_view keyPrompt = PausePrompt;
    bool wholeLines = false;
    WrappingOutput wrapping;
    std::ostream wrapped;
    bool transcript = false;
};
