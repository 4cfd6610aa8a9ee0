#pragma once

#include <string>

// The device behind the console's music requests. One sound at a time: a request
// with SND_NOSTOP does nothing while something plays, any other request replaces
// what plays, and stop ends it.
class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    virtual void play(const std::string& fileName, unsigned flags) = 0;
    virtual void stop() = 0;
};

// For machines without sound, players who want quiet, and scripted runs.
class SilentMusicPlayer : public MusicPlayer {
public:
    void play(const std::string&, unsigned) override {}
    void stop() override {}
};
