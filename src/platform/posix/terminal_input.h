#pragma once

#include <functional>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.h"

// Standard input as the terminal console reads it. Two things are read from it, as on
// a console with a line editor of its own: the game's lines, through the stream, and
// single whole keys for key waits. Keys are taken from what the player typed and the
// stream has not taken yet, so a key wait never answers itself with the rest of a line
// the stream has read (that rest stays for the stream to discard), and keys typed
// ahead of a prompt reach it in order.
//
// On a terminal in key mode the lines are edited here (see editLines): only text enters
// a line, never an arrow, a function key or another escape sequence. Before every
// blocking read it calls `beforeWaiting`, which shows the game's output and may end the
// input (when that output can no longer be written, the game stops as if the player's
// input had ended). The stream is handed a whole line (or all that a pipe gave) at a
// time, so reading costs the same for every byte, whatever the game does with them.
class TerminalInput : public std::streambuf {
public:
    // Returns false when reading must stop.
    using BeforeWaiting = std::function<bool()>;
    // Writes the line editor's echo to the screen.
    using Echo = std::function<void(std::string_view)>;
    // An empty line was entered: its line end is the screen's to hold back.
    using EmptyLine = std::function<void()>;
    // Where the line about to be edited starts on the screen, asked once its first key
    // has come (so the game's output before it has been shown).
    using LineWindow = std::function<LineEditor::Window()>;
    // True when more input arrives within the given milliseconds (the rest of a key
    // whose first bytes came alone).
    using MoreWithin = std::function<bool(int milliseconds)>;

    TerminalInput(int fileDescriptor, BeforeWaiting beforeWaiting);

    // A descriptor that becomes readable when a wait must stop to let `beforeWaiting`
    // run again (a resumed game paints its screen), or -1 for none.
    void wakeOn(int descriptor) { wakeDescriptor = descriptor; }
    // From now on the stream's lines are edited here, with their echo written through
    // `echo`; the terminal must not echo or edit on its own (key mode).
    void editLines(Echo echo, EmptyLine emptyLine, LineWindow lineWindow);
    // Replaces the real wait for the rest of a key (tests decide when more comes).
    void waitForMoreWith(MoreWithin wait) { moreWithin = std::move(wait); }

    // Takes one whole key (an escape sequence or a UTF-8 character counts as one),
    // waiting for it. False when the input has ended.
    bool readKey();
    // True when a read would not wait: something is there to read, or the input has ended.
    bool readable();

protected:
    int_type underflow() override;
    std::streamsize showmanyc() override;

private:
    // One read of whatever is there, after the typed bytes; false at the end of input.
    bool fill();
    bool readableWithin(int milliseconds) const;
    // Waits until input can be read; false when woken instead.
    bool waitForInput();
    // The bytes of the next whole key, or nothing at the end of input.
    std::optional<std::string> takeKey();
    // The next line for the stream, from the typed bytes as they are or through the
    // line editor; false when the input has ended before any of it.
    bool nextLine();
    bool editLine();
    // Makes the line the stream's, from the byte at `next` on.
    void handOver(std::size_t next);

    int descriptor;
    int wakeDescriptor = -1;
    BeforeWaiting beforeWaiting;
    Echo echo;
    EmptyLine emptyLine;
    LineWindow lineWindow;
    MoreWithin moreWithin;
    // What the player typed and nobody has taken yet.
    std::string typed;
    // The line the stream reads.
    std::string line;
    bool ended = false;
};
