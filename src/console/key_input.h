#pragma once

#include <functional>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/key_source.h"
#include "console/line_editor.h"

// A console's standard input, read from a platform's keys. Two things are read from it,
// as on a console with a line editor of its own: the game's lines, through the stream,
// and single whole keys for key waits. Keys are taken from what the player typed and the
// stream has not taken yet, so a key wait never answers itself with the rest of a line
// the stream has read (that rest stays for the stream to discard), and keys typed
// ahead of a prompt reach it in order.
//
// When the console edits its lines (see editLines), they are edited here: only text
// enters a line, never an arrow, a function key or another escape sequence. Before every
// blocking read it calls `beforeWaiting`, which shows the game's output and may end the
// input (when that output can no longer be written, the game stops as if the player's
// input had ended). The stream is handed a whole line (or all that a pipe gave) at a
// time, so reading costs the same for every byte, whatever the game does with them.
class KeyInput : public std::streambuf {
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
    // Asked after the wait for a key in a line was woken (a resize, a resumed game): the
    // window to draw the line in anew, when it has changed, once the console has shown
    // its screen again up to the line's start.
    using LineWindowChanged = std::function<std::optional<LineEditor::Window>()>;

    // A terminal's answer to a question the console asked (see KeyDecoder's reports).
    using Report = std::function<void(std::string_view)>;

    // The game waits for a line: the stream has none left to give.
    using LineWanted = std::function<void()>;
    // The line the stream is handed, its line end included.
    using LineTaken = std::function<void(std::string_view)>;

    KeyInput(KeySource& keys, BeforeWaiting beforeWaiting);

    // From now on the stream's lines are edited here, with their echo written through
    // `echo`; the platform must not echo or edit on its own.
    void editLines(Echo echo, EmptyLine emptyLine, LineWindow lineWindow,
                   LineWindowChanged lineWindowChanged = {});
    // Tells of every wait for a line, and of the line that answers it (a page shows
    // what the game waits for).
    void followLines(LineWanted wanted, LineTaken taken);

    // A terminal's answers are never keys: they are handed to `heard` from now on, and
    // passed over without it (an answer that comes late).
    void hearReports(Report heard);
    // Reads what has arrived, without waiting, and hands on every whole answer in it; the
    // keys typed before and after them stay, in order, for the game.
    void takeReports();

    // Takes one whole key (an escape sequence or a UTF-8 character counts as one),
    // waiting for it. False when the input has ended.
    bool readKey();
    // True when a read would not wait: a key is there to read, or the input has ended.
    bool readable();

protected:
    int_type underflow() override;
    std::streamsize showmanyc() override;

private:
    // One read of whatever is there, after the typed bytes; false at the end of input.
    bool fill();
    // The typed bytes no key has taken yet.
    std::string_view waiting() const;
    // The bytes of the next whole key, or nothing at the end of input.
    std::optional<std::string> takeKey();
    // Appends what has arrived to the typed bytes, without waiting; false when nothing did.
    bool takeArrived();
    // Takes the terminal's answers off the front of the typed bytes; true when the bytes
    // left begin with a key, or with what may yet become one.
    bool keyAhead();
    // Hands on the answer the typed bytes begin with, and moves past it.
    void passOverReport(std::size_t length);
    // The next line for the stream, from the typed bytes as they are or through the
    // line editor; false when the input has ended before any of it.
    bool nextLine();
    bool editLine();
    bool editOneLine();
    // Draws the line being edited again when its window has changed.
    void redrawIfMoved();
    // Makes the line the stream's, from the byte at `next` on.
    void handOver(std::size_t next);

    KeySource& keys;
    BeforeWaiting beforeWaiting;
    Echo echo;
    EmptyLine emptyLine;
    LineWindow lineWindow;
    LineWindowChanged lineWindowChanged;
    LineWanted lineWanted;
    LineTaken lineTaken;
    Report reportHeard;
    // What the player typed; the keys taken from it end at `typedAt`.
    std::string typed;
    std::size_t typedAt = 0;
    // The line being edited, once its first key has come.
    std::optional<LineEditor> editing;
    // The line the stream reads.
    std::string line;
    bool ended = false;
};
