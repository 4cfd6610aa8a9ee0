/*
 * Tests SoundServicePlayer through RecordingService, a SoundService fake that logs each play and
 * stopAll. For each case the files are made under a temporary folder, InFolder makes it the
 * working directory, and the player is given two music folders in order. The log shows that the
 * working directory is searched first, then the folders in the order given. It also shows that a
 * name with no file behind it, even one that names a folder, stops sound for LOOP_TAKE_OVER and
 * does nothing for LOOP_YIELD.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "music/sound_flags.h"
#include "platform/windows/sound_service_player.h"
#include "support/temp_dir.h"

namespace {

// A sound call that writes every call into a log, paths relative to the test's folder.
class RecordingService : public SoundService {
public:
    // Holds a reference to the log, which must outlive the service; in each test the player owning
    // the service is declared after the log, so it is destroyed first.
    RecordingService(const std::filesystem::path& root, std::string& log) : root(root), log(log) {}
    void play(const std::filesystem::path& file, unsigned flags) override {
        char word[16];
        std::snprintf(word, sizeof word, "%#x", flags);
        const auto shown = file.is_absolute() ? file.lexically_relative(root) : file;
        log += "[play " + shown.generic_string() + " " + word + "]";
    }
    void stopAll() override { log += "[stop]"; }

private:
    std::filesystem::path root;
    std::string& log;
};

// The test's folder as the working directory, for as long as the test runs.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder)
        : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // Puts back the working directory saved on construction; copying is deleted so no copy could
    // put it back a second time.
    ~InFolder() { std::filesystem::current_path(previous); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous;
};

// Creates missing parent folders first, so a name such as Prelude.wav/x turns Prelude.wav into a
// folder.
void touch(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "RIFF";
}

struct LookupCase {
    const char* story;
    std::vector<std::string> files; // relative to the working directory
    std::string fileName;
    unsigned flags;
    std::string calls;
};

TEST(SoundServicePlayer, HandsTheFlagWordOverWithTheFileItFinds) {
    const LookupCase cases[] = {
        {"the working directory comes first",
         {"Prelude.wav", "music/Prelude.wav", "more/Prelude.wav"},
         "Prelude.wav",
         sound::LOOP_YIELD,
         "[play Prelude.wav 0x20019]"},
        {"then the music folders in turn",
         {"music/DoskBoss.wav", "more/DoskBoss.wav"},
         "DoskBoss.wav",
         sound::LOOP_YIELD,
         "[play music/DoskBoss.wav 0x20019]"},
        {"a later folder when the first lacks the file",
         {"more/TolvoVictory.wav"},
         "TolvoVictory.wav",
         sound::LOOP_TAKE_OVER,
         "[play more/TolvoVictory.wav 0x2000b]"},
        {"a missing file stops the music a take-over would have replaced",
         {},
         "TolvoVictory.wav",
         sound::LOOP_TAKE_OVER,
         "[stop]"},
        {"a missing file leaves alone what a yielding request would not have touched",
         {},
         "Prelude.wav",
         sound::LOOP_YIELD,
         ""},
        {"a folder of that name is no file",
         {"Prelude.wav/x"},
         "Prelude.wav",
         sound::LOOP_YIELD,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        TempDir dir;
        for (const auto& file : c.files) {
            touch(dir.path() / file);
        }
        // Declared after dir, so it is destroyed first and the working directory is left before
        // the temporary folder goes.
        const InFolder inside(dir.path());
        std::string log;
        SoundServicePlayer player(std::make_unique<RecordingService>(dir.path(), log),
                                  {dir.path() / "music", dir.path() / "more"});
        player.play(c.fileName, c.flags);
        EXPECT_EQ(log, c.calls);
    }
}

TEST(SoundServicePlayer, StopEndsAllSound) {
    TempDir dir;
    std::string log;
    SoundServicePlayer player(std::make_unique<RecordingService>(dir.path(), log), {});
    player.stop();
    EXPECT_EQ(log, "[stop]");
}

} // namespace
