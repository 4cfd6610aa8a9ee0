#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One input the game consumed, as a replay keeps it.
struct ReplayEvent {
    enum class Kind {
        // A line answer, read up to and with its line end.
        Line,
        // The input's last part, without a line end: the input ended right after it.
        LastPart,
        // A key at a "Press any key" wait.
        Key,
        // A key that hurried a typed text; count is how many key checks of that text
        // came before it.
        Hurry,
        // The save file as the game read it during play (Load Game, a reload after a
        // death): its bytes in text, or none when saveMissing.
        Load,
    };
    Kind kind = Kind::Line;
    std::string text;
    int count = 0;
    bool saveMissing = false;
    // Where it stands in the replay file (1 is the first line), and how many lines it
    // takes there (a read save takes one for each of its parts besides its own).
    int fileLine = 0;
    int fileLines = 1;
};

// The inputs of a replay in order, packed into one string of bytes (a key takes one):
// a long replay costs no more memory than its file, however many inputs it holds.
// They stand one after another in their file, from the first one's line.
class ReplayEvents {
public:
    void add(const ReplayEvent& event);
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    // All of them, unpacked (for checks on short replays).
    std::vector<ReplayEvent> unpacked() const;

    // Walks the inputs from the first.
    class Cursor {
    public:
        explicit Cursor(const ReplayEvents& events);
        bool atEnd() const { return position == events->bytes.size(); }
        // The input here; only when not at the end.
        const ReplayEvent& current() const { return event; }
        void advance();

    private:
        void unpack();

        const ReplayEvents* events;
        std::size_t position = 0;
        std::size_t following = 0;
        int line = 0;
        ReplayEvent event;
    };

private:
    std::string bytes;
    std::size_t count = 0;
    int firstLine = 0;
};

// A recorded game: everything needed to play it again, byte for byte.
struct Replay {
    std::string gameVersion;
    unsigned seed = 0;
    // The save file's bytes when the game started, or none when there was none.
    std::optional<std::string> startingSave;
    // Every read of the save after the start is among the events (a replay of the first
    // format has none: its game reads the saves it wrote itself).
    bool recordsLoads = false;
    ReplayEvents events;
    // The size of the file it was read from, which bounds the work it may ask for.
    std::size_t fileBytes = 0;
};
