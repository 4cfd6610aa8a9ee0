#pragma once

#include <array>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/replay_platform.h"
#include "replay/replay_writer.h"

// The recording cannot go to the file asked for (the save itself, its lock, a link of
// another user's, a file that cannot be opened): the line that says so.
class RecordRefused : public std::runtime_error {
public:
    explicit RecordRefused(const std::string& why) : std::runtime_error(why) {}
};

// The file a game's recording goes to. It is opened only once the game holds its save's
// lock, and never when it is the save or the lock (by its name, or by a link or another
// name of the same file), so that recording a game can never write over the roster.
class RecordFile {
public:
    // The path is read from the folder the game was started in (by default, the working
    // folder when the file is opened).
    explicit RecordFile(std::string path, replay_platform::StartingFolder from = {});
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Throws RecordRefused, before anything is written.
    void refuseTheSave(const std::string& saveFileName, const std::string& lockPath) const;
    // Opens the file, empties it and writes the header of the game about to start from
    // the save at saveFileName. Throws RecordRefused, with nothing written.
    void start(const std::string& saveFileName, const std::string& lockPath,
               std::string_view gameVersion, unsigned seed);
    // The game is about to read the save at saveFileName during play: the replay keeps
    // it as it stands.
    void saveRead(const std::string& saveFileName);
    ReplayWriter& writer() { return replayWriter; }
    // The line that says a write failed, or empty while all went well.
    std::string failure() const;

private:
    // Writes straight to the open file, keeping the first failure.
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(RecordFile& owner) : owner(owner) { resetArea(); }

    protected:
        int_type overflow(int_type character) override;
        int sync() override;

    private:
        void resetArea() { setp(area.data(), area.data() + area.size()); }
        RecordFile& owner;
        std::array<char, 4096> area{};
    };

    std::string path;
    replay_platform::StartingFolder from;
    replay_platform::OpenFile file;
    std::string writeFailure;
    Buffer buffer{*this};
    std::ostream stream{&buffer};
    ReplayWriter replayWriter{stream};
};
