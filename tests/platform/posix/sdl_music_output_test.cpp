#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "music/looping_music_player.h"
#include "platform/posix/sdl_mixer_library.h"
#include "platform/posix/sdl_music_output.h"
#include "support/saved_environment.h"

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<std::int16_t>;

// The device plays 16-bit stereo at 44100 Hz: a tenth of a second is this many samples.
constexpr std::size_t kTenthOfASecond = 44100 * 2 / 10;
constexpr std::size_t kFrameBytes = 2 * sizeof(std::int16_t);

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
// listen without a sound card. It is told to pause only a millisecond between buffers
// (each holds some 46 ms of sound), so the tests never wait for sound in real time;
// what they hear is counted in samples, not in seconds. Only the tests set this up;
// the game never does.
class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlMixerLibrary::load(SdlMixerLibrary::defaultNames())) {
            GTEST_SKIP() << "SDL2_mixer is not installed: the game plays in silence";
        }
        std::string pattern = (fs::temp_directory_path() / "angelseal_audio_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        speaker = folder / "speaker.raw";
        environment.set("SDL_AUDIODRIVER", "disk");
        environment.set("SDL_DISKAUDIOFILE", speaker.string());
        environment.set("SDL_DISKAUDIODELAY", "1");
    }

    void TearDown() override {
        environment.restore();
        std::error_code error;
        fs::remove_all(folder, error);
    }

    // Starts listening at what the device has written so far: what an action makes the
    // device play comes after this.
    void listenFromNow() {
        std::error_code error;
        const auto size = fs::file_size(speaker, error);
        readOffset = error ? 0 : static_cast<std::size_t>(size) / kFrameBytes * kFrameBytes;
    }

    // The next count samples the device writes. Waits as long as it takes: a device
    // that never writes is a hang, which the test runner's time limit stops.
    Samples listen(std::size_t count) {
        Samples samples(count);
        const auto bytes = static_cast<std::streamsize>(count * sizeof(std::int16_t));
        for (;;) {
            std::ifstream in(speaker, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(readOffset));
            if (in && in.read(reinterpret_cast<char*>(samples.data()), bytes)) {
                readOffset += static_cast<std::size_t>(bytes);
                return samples;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Whether any of the next `tenths` tenths of a second of sound matches.
    template <typename Matches> bool anyStretchOf(int tenths, Matches matches) {
        for (int i = 0; i < tenths; ++i) {
            if (matches(listen(kTenthOfASecond))) {
                return true;
            }
        }
        return false;
    }

    SavedEnvironment environment;
    fs::path folder;
    fs::path speaker;
    std::size_t readOffset = 0;
};

TEST_F(DiskAudio, MusicSoundsUntilStopped) {
    // The first folder holds no music, so the file comes from the next one.
    LoopingMusicPlayer player(
        std::make_unique<SdlMusicOutput>(MusicFileLookup({folder, ANGELSEAL_BUILD_MUSIC_DIR})));

    player.loop("Prelude.wav", MusicPlayer::IfPlaying::Yield);
    listenFromNow();
    // Within two seconds of sound: the tune opens at once, and the device may still be
    // writing the few buffers it had filled before.
    EXPECT_TRUE(anyStretchOf(20, audible));

    player.stop();
    listenFromNow();
    // The buffers filled before the stop may still sound; after that, silence for good.
    EXPECT_TRUE(anyStretchOf(10, silent));
    EXPECT_TRUE(silent(listen(3 * kTenthOfASecond)));
}

TEST_F(DiskAudio, MissingOrBrokenFilesLeaveQuietSilence) {
    std::ofstream(folder / "Broken.wav") << "not a sound at all";
    LoopingMusicPlayer player(std::make_unique<SdlMusicOutput>(MusicFileLookup({folder})));

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(player.loop("Missing.wav", MusicPlayer::IfPlaying::TakeOver));
    EXPECT_NO_THROW(player.loop("Broken.wav", MusicPlayer::IfPlaying::Yield));
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string complained = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(silent(listen(5 * kTenthOfASecond)));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(complained, "");
}

TEST(SdlMusicOutput, WithoutTheLibraryEverythingIsQuietSilence) {
    SdlMusicOutput output(MusicFileLookup({ANGELSEAL_BUILD_MUSIC_DIR}),
                          std::vector<std::string>{"libangelseal-no-such-sound-library.so.0"});

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    bool started = true;
    EXPECT_NO_THROW(started = output.startLoop("Prelude.wav"));
    EXPECT_NO_THROW(output.halt());
    EXPECT_NO_THROW(output.halt());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(started);
}

TEST(SdlMixerLibrary, FindsNothingWhenALibraryIsMissing) {
    auto names = SdlMixerLibrary::defaultNames();
    names.push_back("libangelseal-no-such-sound-library.so.0");
    EXPECT_EQ(SdlMixerLibrary::load(names), nullptr);
}

} // namespace
