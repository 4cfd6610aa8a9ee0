#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "screens/screen.h"

// The colours the screens ask for: the story's, the town's and the boss fight's.
enum class TextColour { Story, Town, Boss };

// A line typed for a name: its first bytes (at most what was asked for), and whether it
// was longer than that.
struct NameLine {
    std::string text;
    bool whole = true;
};

// What the game's rules hand their screens to. A presentation says each screen its own
// way (the standard one in the game's exact words); the rules only say what it holds.
// Every answer is read here, so a presentation also decides how a question is put.
class Presenter {
public:
    virtual ~Presenter() = default;

    virtual void show(const Screen& screen) = 0;
    // The number the player chose, within what the question takes.
    virtual int ask(const Question& question) = 0;
    // The player's answer to the name prompt, keeping at most mostBytes of it.
    virtual NameLine askName(std::size_t mostBytes) = 0;
    // A new screen.
    virtual void clear() = 0;
    // Waits for a key.
    virtual void waitForKey() = 0;
    // The colour of the text from here on.
    virtual void colour(TextColour colour) = 0;

protected:
    // What every presentation does the same on a console: the colour a screen's colour
    // is there, and a name read whole after the presentation's own prompt.
    static void setColour(Console& console, TextColour colour);
    static NameLine readName(Console& console, std::string_view prompt, std::size_t mostBytes);
};
