/*
 * Drives LoopingMusicPlayer through sequences of loop and stop requests against a scripted
 * MusicOutput, then compares the tune left looping and the exact log of output calls with what
 * each case expects. The output is handed to the player as a unique_ptr but writes into two
 * strings the test owns, so its state stays readable after the player takes it. Each case builds a
 * fresh player, so no case hears another's sound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "music/looping_music_player.h"

namespace {

// An output that plays the files it knows, writes every call into a log and keeps the
// file it now loops (empty while silent), as a speaker would be heard.
class ScriptedOutput : public MusicOutput {
public:
    // log and looping are references to strings the test owns; they must outlive this object,
    // which is why the test declares them before the player that holds it.
    ScriptedOutput(std::set<std::string> files, std::string& log, std::string& looping)
        : playable(std::move(files)), log(log), looping(looping) {}
    bool startLoop(const std::string& fileName) override {
        log += "[start " + fileName + "]";
        // A file outside the set is still logged but fails, leaving looping as the halt before it
        // left it, so the player has to cope with a false answer.
        if (playable.count(fileName) == 0) {
            return false;
        }
        looping = fileName;
        return true;
    }
    void halt() override {
        log += "[halt]";
        looping.clear();
    }

private:
    std::set<std::string> playable;
    std::string& log;
    std::string& looping;
};

// One request: a tune and what it does to one playing, or stop when the file is empty.
struct Request {
    std::string fileName;
    // An empty fileName with the default Yield is what kStop is, and the test loop sends such a
    // request to stop instead of loop.
    MusicPlayer::IfPlaying ifPlaying = MusicPlayer::IfPlaying::Yield;
};

const Request kStop{};
constexpr MusicPlayer::IfPlaying kYield = MusicPlayer::IfPlaying::Yield;
constexpr MusicPlayer::IfPlaying kTakeOver = MusicPlayer::IfPlaying::TakeOver;

struct RequestCase {
    const char* story;
    std::vector<Request> requests;
    std::string playing;
    std::string outputCalls;
};

TEST(LoopingMusicPlayer, KeepsOneSoundByWhatEachRequestDoesToAPlayingOne) {
    // Read from the logs, each start the player makes comes after a halt, a stop always halts even
    // in silence, and a Yield request adds no call while anything plays: in the victory case
    // HarlBattle yields ([halt][start]), stop halts, TolvoVictory takes over ([halt][start]), and
    // Prelude then adds nothing.
    const RequestCase cases[] = {
        {"a yielding request starts music in silence",
         {{"Prelude.wav", kYield}},
         "Prelude.wav",
         "[halt][start Prelude.wav]"},
        {"the menu music is not restarted on every pass",
         {{"Prelude.wav", kYield}, {"Prelude.wav", kYield}},
         "Prelude.wav",
         "[halt][start Prelude.wav]"},
        {"a yielding request leaves other music playing",
         {{"PimIntro.wav", kTakeOver}, {"Prelude.wav", kYield}},
         "PimIntro.wav",
         "[halt][start PimIntro.wav]"},
        {"a taking-over request replaces what plays",
         {{"HarlBattle.wav", kYield}, {"TolvoVictory.wav", kTakeOver}},
         "TolvoVictory.wav",
         "[halt][start HarlBattle.wav][halt][start TolvoVictory.wav]"},
        {"victory music goes on under the next menu",
         {{"HarlBattle.wav", kYield},
          kStop,
          {"TolvoVictory.wav", kTakeOver},
          {"Prelude.wav", kYield}},
         "TolvoVictory.wav",
         "[halt][start HarlBattle.wav][halt][halt][start TolvoVictory.wav]"},
        {"after an escape the menu music starts",
         {{"HarlBattle.wav", kYield}, kStop, {"Prelude.wav", kYield}},
         "Prelude.wav",
         "[halt][start HarlBattle.wav][halt][halt][start Prelude.wav]"},
        {"stop ends whatever plays",
         {{"DoskBoss.wav", kYield}, kStop},
         "",
         "[halt][start DoskBoss.wav][halt]"},
        {"stop in silence stays silent", {kStop}, "", "[halt]"},
        {"a missing file leaves silence",
         {{"Missing.wav", kYield}},
         "",
         "[halt][start Missing.wav]"},
        {"a missing file that takes over silences what played",
         {{"Prelude.wav", kYield}, {"Missing.wav", kTakeOver}},
         "",
         "[halt][start Prelude.wav][halt][start Missing.wav]"},
        {"after a missing file a yielding request may start",
         {{"Missing.wav", kYield}, {"Prelude.wav", kYield}},
         "Prelude.wav",
         "[halt][start Missing.wav][halt][start Prelude.wav]"},
        {"a taking-over request restarts even the same music",
         {{"TolvoVictory.wav", kTakeOver}, {"TolvoVictory.wav", kTakeOver}},
         "TolvoVictory.wav",
         "[halt][start TolvoVictory.wav][halt][start TolvoVictory.wav]"},
    };
    // Missing.wav is not in this set, so its start returns false; the case that follows it shows
    // the player then counts itself silent and lets a Yield request start Prelude.wav.
    const std::set<std::string> playable = {"Prelude.wav",  "PimIntro.wav",   "HarlBattle.wav",
                                            "DoskBoss.wav", "WembDefeat.wav", "TolvoVictory.wav"};
    for (const auto& c : cases) {
        std::string log;
        std::string looping;
        LoopingMusicPlayer player(std::make_unique<ScriptedOutput>(playable, log, looping));
        for (const auto& request : c.requests) {
            if (request.fileName.empty()) {
                player.stop();
            } else {
                player.loop(request.fileName, request.ifPlaying);
            }
        }
        EXPECT_EQ(looping, c.playing) << c.story;
        EXPECT_EQ(log, c.outputCalls) << c.story;
    }
}

} // namespace
