#pragma once

#include <array>
#include <streambuf>
#include <string_view>

// Standard output in the browser: the game's text goes to the page's terminal in
// pieces, at every flush, and the page keeps a transcript of exactly these bytes.
// Terminal controls (clearing, colours) go beside the text, never into it.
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

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    void showHeldLineEnd();

    std::array<char, 4096> buffer{};
    bool lineEndHeld = false;
};
