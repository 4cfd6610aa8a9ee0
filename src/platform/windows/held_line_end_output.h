#pragma once

#include <streambuf>

// The game's text on its way to the console window, with the line end of an empty line
// typed at a prompt held back: the prompt stays where it is while the player types on,
// and the line end is shown only before whatever the game shows next.
class HeldLineEndOutput : public std::streambuf {
public:
    explicit HeldLineEndOutput(std::streambuf* target) : target(target) {}

    void holdLineEnd() { held = true; }
    // The line end is no longer due: the screen was cleared, or a typed answer ended
    // the prompt's line itself.
    void dropLineEnd() { held = false; }

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override { return target->pubsync(); }

private:
    void showHeldLineEnd();

    std::streambuf* target;
    bool held = false;
};
