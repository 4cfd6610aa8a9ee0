#pragma once

#include <string>

// The device behind the game's music. Every tune loops until it is stopped, and one
// sound plays at a time: a tune asked for while another plays either yields to it
// (starting only in silence) or takes over from it; stop ends whatever plays.
class MusicPlayer {
public:
    enum class IfPlaying { Yield, TakeOver };

    virtual ~MusicPlayer() = default;
    virtual void loop(const std::string& fileName, IfPlaying ifPlaying) = 0;
    virtual void stop() = 0;
};

// For machines without sound, players who want quiet, and scripted runs.
class SilentMusicPlayer : public MusicPlayer {
public:
    void loop(const std::string&, IfPlaying) override {}
    void stop() override {}
};
