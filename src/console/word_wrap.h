#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Breaks the game's text between words at the window's width, as a book breaks its
// lines: a word that would run past the right edge goes whole to the next line, in
// place of the blanks before it, and only a word longer than a line is cut, where the
// edge comes. The text arrives in pieces, so the last blanks and word of what came so
// far are held back until what follows shows where the word ends, or until release()
// (the game waits, and what it said must be seen).
//
// Text is measured as a terminal shows it (see Graphemes): a wide East Asian character
// or an emoji takes two cells, a combining mark none, and a word cut at the edge is cut
// between the characters a player sees, never inside one.
//
// The wrap follows the cursor's column through everything written, its own text and
// what others show beside it (noteShown: a prompt, the echo of a typed line). A
// character written at the last column leaves the cursor there, as a terminal does,
// and the next one starts the next line; one too wide for what is left of the line
// starts the next line itself. With width 0 (a pipe, a file, a test) the text goes out
// as it is and nothing is held.
class WordWrap {
public:
    // Appends to `shown` what the screen gets of `text` now.
    void write(std::string_view text, int width, std::string& shown);
    // Appends what is held back, as it stands: the word may still go on afterwards.
    void release(int width, std::string& shown);
    // Text shown on the screen beside the wrap, which moved the cursor (the wrap holds
    // nothing back when this is called: release first).
    void noteShown(std::string_view text, int width);
    // The cursor is at the start of a line the wrap has not seen (the screen was cleared).
    void lineStarts();
    // The word that follows the blanks written next, shown a character at a time (a
    // typed text): when the blanks are released before it, they end the line if the
    // word would not fit on it.
    void wordAhead(std::string_view word) { cellsAhead = cellsOf(word); }
    // The column the cursor is at: the cells left of it on its line (the width itself
    // once the last column is written).
    int column() const { return cursorColumn; }
    // True while blanks or a word are held back.
    bool holding() const { return blanks > 0 || !word.empty(); }

    // The cells a text takes on the screen, escape sequences taking none.
    static int cellsOf(std::string_view text);
    // The whole text as a line `width` wide shows it from its start (a message of the
    // program's own, said where the game's text was).
    static std::string wrapped(std::string_view text, int width);
    // The same, each line's continuations indented under its words, as a list of
    // options reads: under the text after a run of two blanks (an option's words), or
    // under the line's own indent. Where that leaves too little room, plainly wrapped.
    static std::string wrappedUnderItsWords(std::string_view text, int width);

private:
    class EscapeFollower {
    public:
        // True when the byte belongs to an escape sequence.
        bool take(char byte);
        // True outside escape sequences.
        bool inText() const { return state == State::Text; }

    private:
        enum class State { Text, Escape, Sequence } state = State::Text;
    };

    // True when the blanks held and `cells` more of plain ASCII fit on the line.
    bool fitsPlain(int cells, int width) const;
    // Shows the blanks held and the rest of a line of plain ASCII that fits, its line
    // end included.
    void placeLine(std::string_view line, std::string& shown);
    void placeWord(int width, std::string& shown);
    // Places a word of `cells` cells: the one held back, or one that ends inside the
    // text written.
    void placeWord(std::string_view text, int cells, int width, std::string& shown);
    void placeBlanks(int width, std::string& shown);
    void showCut(std::string_view text, int width, std::string& shown);
    void showCutText(std::string_view text, int width, std::string& shown);
    // Appends `bytes` to what is shown and moves the cursor over them.
    void show(std::string_view bytes, int width, std::string& shown);
    void moveOver(std::string_view bytes, int width);
    void moveOverPlain(int count, int width);
    void moveOver(char byte, int width);
    void moveOverCharacter(std::string_view character, int width);

    int cursorColumn = 0;
    std::size_t blanks = 0;
    // The word held back, with any escape sequences inside it.
    std::string word;
    int cellsAhead = 0;
    // The first bytes of a character shown in pieces; the cursor moves once it is whole.
    std::string characterStart;
    // The held word goes on from one already shown (released before it ended).
    bool wordGoesOn = false;
    EscapeFollower heldEscapes;
    EscapeFollower shownEscapes;
};
