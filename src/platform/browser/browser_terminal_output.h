#pragma once

#include <array>
#include <streambuf>
#include <string_view>

#include "console/screen_memory.h"

// Standard output in the browser: the game's text goes to the page's terminal in
// pieces, at every flush, and the page keeps a transcript of exactly these bytes.
// Terminal controls (clearing, colours) go beside the text, never into it. The text
// since the screen was last cleared is remembered, to paint it again at a new width.
class BrowserTerminalOutput final : public std::streambuf {
public:
    BrowserTerminalOutput();
    // Sends what is buffered, then the control sequence, so the two stay in order.
    void sendControl(std::string_view escape);
    // The echo of the player's typing, after what is buffered.
    void echo(std::string_view typed);
    // The line end of an empty answer: the prompt keeps its place until the game's next
    // text or control, which it goes out before. The echo of more typing leaves it held.
    void holdLineEnd();
    bool holdsLineEnd() const { return lineEndHeld; }
    // The screen was cleared (by the control just sent): its text starts afresh.
    void newScreen() { screen.clear(); }
    // An edited line starts here, after its prompt.
    void lineStarts() { screen.lineStarts(); }
    // Takes the edited line's echo off the screen's text, to draw the line anew.
    void forgetLine() { screen.forgetLine(); }
    // The column the cursor is at, by the screen's text on a terminal `width` columns wide.
    int column(int width) const { return screen.column(width); }
    // Sends `clear` and then the screen's text again; a held line end stays held.
    void paintAgain(std::string_view clear);
    // True once the game's text was lost because memory ran out gathering it; nothing
    // of the game's is shown after that, so what shows is never a cut text passed off
    // as whole.
    bool ranOutOfMemory() const { return memoryRanOut; }

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    void showHeldLineEnd();
    void write(std::string_view text);

    std::array<char, 4096> buffer{};
    ScreenMemory screen;
    bool lineEndHeld = false;
    bool memoryRanOut = false;
};
