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

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    std::array<char, 4096> buffer{};
};
