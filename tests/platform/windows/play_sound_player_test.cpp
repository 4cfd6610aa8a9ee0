/*
 * Tests PlaySoundPlayer with its sound call swapped for one that logs each call. A case lays out
 * files, asks the player to loop a name with an IfPlaying choice, and compares the log: a found
 * file is played with a flag word that depends on that choice, and a missing one stops the music
 * only for TakeOver. A second test checks that stop and the player's destructor each make one stop
 * call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/windows/play_sound_player.h"
#include "support/in_folder.h"
#include "support/temp_dir.h"

namespace {

// A sound call that writes every call into a log, paths relative to the test's folder.
PlaySoundPlayer::SoundCall recordingCall(const std::filesystem::path& root, std::string& log) {
    // A null file stands for stopping; other absolute paths are shown relative to root so the log
    // does not depend on the temporary folder, and flags printed with %#x show as 0 rather than
    // 0x0 when zero.
    return [root, &log](const wchar_t* file, unsigned flags) {
        if (file == nullptr) {
            log += "[stop]";
            return;
        }
        const std::filesystem::path path(file);
        const auto shown = path.is_absolute() ? path.lexically_relative(root) : path;
        char word[16];
        std::snprintf(word, sizeof word, "%#x", flags);
        log += "[play " + shown.generic_string() + " " + word + "]";
    };
}

struct RequestCase {
    const char* story;
    std::vector<std::string> files; // relative to the working directory
    std::string fileName;
    MusicPlayer::IfPlaying ifPlaying;
    std::string calls;
};

TEST(PlaySoundPlayer, HandsTheRequestsFlagWordOverWithTheFileItFinds) {
    const RequestCase cases[] = {
        {"a file in the working directory, as asked",
         {"Prelude.wav", "music/Prelude.wav"},
         "Prelude.wav",
         MusicPlayer::IfPlaying::Yield,
         "[play Prelude.wav 0x20019]"},
        {"a file from the music folder",
         {"music/TolvoVictory.wav"},
         "TolvoVictory.wav",
         MusicPlayer::IfPlaying::TakeOver,
         "[play music/TolvoVictory.wav 0x2000b]"},
        {"a missing file stops the music a take-over would have replaced",
         {},
         "TolvoVictory.wav",
         MusicPlayer::IfPlaying::TakeOver,
         "[stop]"},
        {"a missing file leaves alone what a yielding request would not have touched",
         {},
         "Prelude.wav",
         MusicPlayer::IfPlaying::Yield,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const WorkingFolder dir(c.files);
        std::string log;
        PlaySoundPlayer player(MusicFileLookup({dir.path() / "music"}),
                               recordingCall(dir.path(), log));
        player.loop(c.fileName, c.ifPlaying);
        EXPECT_EQ(log, c.calls);
    }
}

TEST(PlaySoundPlayer, StopAndGoingAwayEndAllSound) {
    TempDir dir;
    std::string log;
    {
        PlaySoundPlayer player(MusicFileLookup({}), recordingCall(dir.path(), log));
        player.stop();
        EXPECT_EQ(log, "[stop]");
    }
    // The destructor adds a second stop, so the log holds two.
    EXPECT_EQ(log, "[stop][stop]");
}

} // namespace
