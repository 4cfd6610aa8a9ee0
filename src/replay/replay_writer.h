#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Writes a replay as the game is played: the header at once, then each input the moment
// the game takes it, flushed, so a game that ends by Ctrl-C, a signal or a crash leaves
// a replay of everything before.
class ReplayWriter {
public:
    ReplayWriter(std::ostream& file, std::string_view gameVersion, unsigned seed,
                 const std::optional<std::string>& startingSave);

    void line(std::string_view answer);
    void lastPart(std::string_view text);
    void key();
    void hurry(int keyChecksBefore);

private:
    void record(std::string_view text);

    std::ostream& file;
};
