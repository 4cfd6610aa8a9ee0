#pragma once

#include <ostream>
#include <string>

#include "console/console.h"
#include "music/music_player.h"

// A music player that writes every request into the console's output, where the
// recording console writes its own markers, so a test reads screens and music as one
// sequence: "[music X.wav loop]" for a looping tune that yields to one playing,
// "[music X.wav loop take-over]" for one that takes over, "[stop]".
class RecordingMusicPlayer : public MusicPlayer {
public:
    explicit RecordingMusicPlayer(Console& console) : log(console.out()) {}

    void loop(const std::string& fileName, IfPlaying ifPlaying) override {
        log << "[music " << fileName << " loop"
            << (ifPlaying == IfPlaying::TakeOver ? " take-over" : "") << "]";
    }
    void stop() override { log << "[stop]"; }

private:
    std::ostream& log;
};
