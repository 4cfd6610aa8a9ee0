#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the player has in front of them: the screen's text since it was last cleared,
// to paint it again (a resumed game, a window of another width), and where the line
// being edited starts in it. A screen longer than a terminal could show keeps only its
// end, so the memory stays small however long the game writes without clearing.
class ScreenMemory {
public:
    void append(std::string_view text);
    // The screen was cleared: its text starts afresh.
    void clear() {
        screen.clear();
        lineStart = 0;
    }
    // An edited line starts here, after its prompt.
    void lineStarts() { lineStart = screen.size(); }
    // Takes the edited line's echo off the text, to draw the line anew.
    void forgetLine();
    const std::string& text() const { return screen; }
    // The column the cursor is at, by the text on a window `width` columns wide.
    int column(int width) const;

    // Keeps the end of a text grown past the memory's bound; the bytes taken off its
    // start. Lines are kept whole where they can be.
    static std::size_t keepEnd(std::string& text);

private:
    std::string screen;
    std::size_t lineStart = 0;
};
