#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Writes a replay as the game is played: the header at once, then each input the moment
// the game takes it, flushed, so a game that ends by Ctrl-C, a signal or a crash leaves
// a replay of everything before. After a failed write it writes nothing more, so the
// file holds whole records up to there.
class ReplayWriter {
public:
    // Writes nothing until start.
    explicit ReplayWriter(std::ostream& file) : file(file) {}
    ReplayWriter(std::ostream& file, std::string_view gameVersion, unsigned seed,
                 const std::optional<std::string>& startingSave);

    // The header: where the game starts from.
    void start(std::string_view gameVersion, unsigned seed,
               const std::optional<std::string>& startingSave);
    void line(std::string_view answer);
    void lastPart(std::string_view text);
    void key();
    void hurry(int keyChecksBefore);
    // The save file as the game is about to read it during play, or none when there is
    // none.
    void load(const std::optional<std::string>& save);
    // True once a write has failed.
    bool failed() const { return writeFailed; }

private:
    void record(std::string_view text);
    void flushed();

    std::ostream& file;
    bool started = false;
    bool writeFailed = false;
};
