#pragma once

#include <ostream>
#include <string>

#include "console/console.h"
#include "music/music_player.h"

// A music player that writes every request into the console's output, where the
// recording console writes its own markers, so a test reads screens and music as one
// sequence: "[music X.wav 0x20019]" for a request with its flag word, "[stop]".
class RecordingMusicPlayer : public MusicPlayer {
public:
    explicit RecordingMusicPlayer(Console& console) : log(console.out()) {}

    void play(const std::string& fileName, unsigned flags) override {
        log << "[music " << fileName << " 0x" << std::hex << std::uppercase << flags << std::dec
            << std::nouppercase << "]";
    }
    void stop() override { log << "[stop]"; }

private:
    std::ostream& log;
};
