#pragma once

#include <streambuf>
#include <string>
#include <string_view>

#include "console/screen_memory.h"

// The game's text on its way to a file descriptor (standard output). Everything is
// gathered in memory and written in one go when the console is about to wait (for a
// line, a key, a sleep, the end), so a whole screen reaches the terminal in one write.
// A flush of the game's stream alone writes nothing: the next wait does it.
//
// It also remembers what the player has in front of them: the screen's text since it
// was last cleared (to paint it again after a suspended game resumes), and the words
// the game said since it last waited (to keep its last words visible at the end).
class TerminalOutput : public std::streambuf {
public:
    explicit TerminalOutput(int fileDescriptor) : descriptor(fileDescriptor) {}

    // A prompt of the console's own: on the screen, but not among the game's words.
    void prompt(std::string_view text);
    // What the player's typing shows at a prompt (a held line end stays unshown).
    void echo(std::string_view text);
    // The line end of an empty line typed at a prompt: the prompt stays where it is while
    // the player types on, and the line end is shown only before whatever the game shows
    // next (its answer to the empty line, or the next screen).
    void holdLineEnd() { lineEndHeld = true; }
    bool holdsLineEnd() const { return lineEndHeld; }
    // The column the cursor is at, by the screen's text on a window `width` columns wide.
    int column(int width) const { return screen.column(width); }
    // Sends `clear` and then the screen's text again, broken between words at `width`
    // as a first drawing at that width would be (0: as it was shown); a held line end
    // stays held.
    void paintAgain(std::string_view clear, int width);
    // Where the game's text arrives as the game wrote it, before it was broken into the
    // window's lines (the console's wrap copies it here).
    std::streambuf* saidText() { return &saidCopy; }
    // Terminal escapes: sent in order with the text, remembered nowhere.
    void control(std::string_view bytes);
    // The game's colour from here on: its escape, and whether it brings a background of
    // its own. Such a background is painted under the game's text alone, never where
    // the terminal erases, scrolls or puts its cursor: it ends before every line end,
    // and settle() ends it before a wait (a light terminal would keep black bands, and a
    // black cursor would vanish on black); the next text takes it up again.
    void colour(std::string_view escape, bool paintsBackground);
    // The console waits for the player: a painted background ends where the words end.
    void settle();
    // A question to the terminal, sent at once (its answer comes as input); it shows
    // nothing, so the screen's line stays as it was.
    void ask(std::string_view question);
    // The game ends: its colours are reset, whichever is on.
    void endColour();
    // The screen was cleared: the text remembered for it starts afresh.
    void newScreen() {
        screen.clear();
        said.clear();
    }
    // An edited line starts here, after its prompt.
    void lineStarts() {
        screen.lineStarts();
        said.lineStarts();
    }
    // Takes the edited line's echo off the screen's text, to draw the line anew.
    void forgetLine() {
        screen.forgetLine();
        said.forgetLine();
    }
    const std::string& screenText() const { return screen.text(); }
    // The game's words since the last call (the console calls it at every wait).
    std::string takeWords();

    // Writes everything gathered. False once any write has failed; from then on all
    // output is dropped and failure() keeps the system's error number.
    bool flush();
    int failure() const { return error; }
    // True when the last byte written ended a line (or nothing was written yet).
    bool atLineStart() const { return lastWritten == '\n'; }
    // Treats the descriptor as failed from the start (it was closed when the game began).
    void fail(int errorNumber) { error = errorNumber; }

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override { return 0; }

private:
    // Appends what it is given to a screen's memory.
    class MemoryCopy : public std::streambuf {
    public:
        explicit MemoryCopy(ScreenMemory& memory) : memory(memory) {}

    protected:
        int_type overflow(int_type character) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;

    private:
        ScreenMemory& memory;
    };

    // The game's text, gathered; memory that runs out for it counts as a failed write.
    void take(std::string_view text);
    void remember(std::string_view text);
    void showHeldLineEnd();
    // The game's text into what is gathered, under its painted background.
    void gather(std::string_view text);
    void gatherPainted(char byte);

    int descriptor;
    std::string pending;
    ScreenMemory screen;
    // The same screen's text as it was said: the game's words before they were broken
    // into lines, and the console's own prompts and echoes.
    ScreenMemory said;
    MemoryCopy saidCopy{said};
    std::string words;
    bool lineEndHeld = false;
    // The escape of a colour with a background of its own in use, or empty.
    std::string paint;
    // The paint is on at the terminal now.
    bool painting = false;
    char lastWritten = '\n';
    int error = 0;
};
