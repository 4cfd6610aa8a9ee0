#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/looping_music_player.h"
#include "audio/sdl_music_output.h"
#include "console/sound_flags.h"

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<std::int16_t>;

// The device plays 16-bit stereo at 44100 Hz: a tenth of a second is this many samples.
constexpr std::size_t kTenthOfASecond = 44100 * 2 / 10;
constexpr auto kPatience = std::chrono::seconds(10);

bool silent(const Samples& samples) {
    for (const auto sample : samples) {
        if (sample != 0) {
            return false;
        }
    }
    return true;
}

bool audible(const Samples& samples) {
    for (const auto sample : samples) {
        if (sample > 256 || sample < -256) {
            return true;
        }
    }
    return false;
}

// SDL's disk driver writes what would reach the speakers into a file, so these tests
// listen without a sound card. Only the tests set it up; the game never does.
class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "angelseal_audio_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        speaker = folder / "speaker.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", speaker.c_str(), 1);
    }

    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder, error);
    }

    // The next stretch the device writes, waiting for it a bounded time; empty if it
    // never comes.
    Samples nextStretch(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        Samples samples(count);
        const auto bytes = static_cast<std::streamsize>(count * sizeof(std::int16_t));
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(speaker, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(readOffset));
            if (in && in.read(reinterpret_cast<char*>(samples.data()), bytes)) {
                readOffset += static_cast<std::size_t>(bytes);
                return samples;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    // Listens stretch by stretch until one matches, for a bounded time.
    bool hearsWithinPatience(const std::function<bool(const Samples&)>& matches) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            const Samples stretch = nextStretch(kTenthOfASecond);
            if (stretch.empty()) {
                return false;
            }
            if (matches(stretch)) {
                return true;
            }
        }
        return false;
    }

    fs::path folder;
    fs::path speaker;
    std::size_t readOffset = 0;
};

TEST_F(DiskAudio, MusicSoundsUntilStopped) {
    // The first folder holds no music, so the file comes from the next one.
    LoopingMusicPlayer player(std::make_unique<SdlMusicOutput>(
        std::vector<std::string>{folder.string(), ANGELSEAL_BUILD_MUSIC_DIR}));

    player.play("Prelude.wav", sound::LOOP_YIELD);
    ASSERT_EQ(player.getPlaying(), "Prelude.wav");
    EXPECT_TRUE(hearsWithinPatience(audible));

    player.stop();
    EXPECT_TRUE(hearsWithinPatience(silent));
    EXPECT_TRUE(silent(nextStretch(3 * kTenthOfASecond)));
}

TEST_F(DiskAudio, MissingOrBrokenFilesLeaveQuietSilence) {
    std::ofstream(folder / "Broken.wav") << "not a sound at all";
    LoopingMusicPlayer player(
        std::make_unique<SdlMusicOutput>(std::vector<std::string>{folder.string()}));

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(player.play("Missing.wav", sound::LOOP_TAKE_OVER));
    EXPECT_NO_THROW(player.play("Broken.wav", sound::LOOP_YIELD));
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string complained = testing::internal::GetCapturedStderr();

    EXPECT_EQ(player.getPlaying(), "");
    const Samples heard = nextStretch(5 * kTenthOfASecond);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(silent(heard));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(complained, "");
}

} // namespace
