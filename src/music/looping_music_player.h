#pragma once

#include <memory>
#include <string>

#include "music/music_output.h"
#include "music/music_player.h"

// Keeps the account of the game's music requests over an output that loops whatever
// it starts (every request of the game asks for a loop). One sound at a time: a
// yielding request does nothing while music plays, any other replaces it, and stop
// ends it. A file that cannot be played leaves silence behind.
class LoopingMusicPlayer final : public MusicPlayer {
public:
    explicit LoopingMusicPlayer(std::unique_ptr<MusicOutput> output);

    void loop(const std::string& fileName, IfPlaying ifPlaying) override;
    void stop() override;

private:
    std::unique_ptr<MusicOutput> output;
    std::string playing;
};
