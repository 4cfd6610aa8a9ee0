#pragma once

#include <functional>
#include <string>

#include "music/music_file_lookup.h"
#include "music/music_player.h"

// The game's music requests handed to winmm's PlaySoundW as its flag words: a looping
// tune that yields asks for SND_NOSTOP (0x20019), one that takes over for SND_NODEFAULT
// (0x2000B), so the system itself keeps the account of what plays. A file found
// nowhere plays nothing, not even the system's default sound: a request that would
// have replaced the music only stops it, a yielding one does nothing. All sound stops
// when the player goes.
class PlaySoundPlayer final : public MusicPlayer {
public:
    // PlaySoundW as the player calls it: a file and its flag word, or no file to stop
    // all sound. Tests hand in one that records the calls.
    using SoundCall = std::function<void(const wchar_t* file, unsigned flags)>;
    static void playSoundW(const wchar_t* file, unsigned flags);

    explicit PlaySoundPlayer(MusicFileLookup musicFiles, SoundCall call = playSoundW);
    ~PlaySoundPlayer() override;
    PlaySoundPlayer(const PlaySoundPlayer&) = delete;
    PlaySoundPlayer& operator=(const PlaySoundPlayer&) = delete;

    void loop(const std::string& fileName, IfPlaying ifPlaying) override;
    // The flag word PlaySoundW is handed for a looping tune.
    static unsigned loopFlags(IfPlaying ifPlaying);
    void stop() override;

private:
    MusicFileLookup files;
    SoundCall soundCall;
};
