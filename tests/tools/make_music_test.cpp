/*
 * Opens every loop the build synthesises and checks it byte by byte against the canonical 44-byte
 * WAV header, with 16-bit integer samples. It also checks that each lasts 4 to 30 seconds, that
 * some sample exceeds 8000 in magnitude, and that on every channel the last sample is within 1024
 * of the first, so the loop joins smoothly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "music/music_files.h"

namespace {

// The loops the build synthesizes into its music folder, as the game asks for them.

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count) {
    // Reads count bytes from position at, low byte first: the bytes 10 00 00 00 (hex) give 16. The
    // caller must keep at + count within the string.
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

TEST(MakeMusic, WritesSixSeamlessLoopsOfPlainPcm) {
    for (const char* tune : music::AllFiles) {
        SCOPED_TRACE(tune);
        std::ifstream in(std::filesystem::path(ANGELSEAL_BUILD_MUSIC_DIR) / tune, std::ios::binary);
        ASSERT_TRUE(in);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GT(bytes.size(), 44u);

        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        // The RIFF size excludes its own first 8 bytes.
        EXPECT_EQ(littleEndian(bytes, 4, 4), bytes.size() - 8);
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(littleEndian(bytes, 16, 4), 16u);
        EXPECT_EQ(littleEndian(bytes, 20, 2), 1u); // integer PCM
        const auto channels = littleEndian(bytes, 22, 2);
        const auto rate = littleEndian(bytes, 24, 4);
        EXPECT_TRUE(channels == 1 || channels == 2);
        EXPECT_TRUE(rate == 22050 || rate == 44100);
        // Byte rate is rate × channels × 2; 44100 Hz stereo gives 176400.
        EXPECT_EQ(littleEndian(bytes, 28, 4), rate * channels * 2);
        EXPECT_EQ(littleEndian(bytes, 32, 2), channels * 2);
        EXPECT_EQ(littleEndian(bytes, 34, 2), 16u);
        EXPECT_EQ(bytes.substr(36, 4), "data");
        const auto dataBytes = littleEndian(bytes, 40, 4);
        // This is fatal rather than a plain expectation, because the sample loop below trusts this
        // length.
        ASSERT_EQ(dataBytes, bytes.size() - 44);

        const double seconds = static_cast<double>(dataBytes) / (rate * channels * 2);
        EXPECT_GE(seconds, 4.0);
        EXPECT_LE(seconds, 30.0);

        std::vector<int> samples;
        // A trailing odd byte is skipped.
        for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
            // The cast restores the sign: 0xFFFF becomes -1.
            samples.push_back(static_cast<std::int16_t>(littleEndian(bytes, at, 2)));
        }
        int loudest = 0;
        for (const int sample : samples) {
            loudest = std::max(loudest, std::abs(sample));
        }
        EXPECT_GT(loudest, 8000);
        // The end joins the start: per channel, the last sample lies close to the first.
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const int first = samples[channel];
            // Samples interleave channels, so the last frame starts channels entries before the
            // end.
            const int last = samples[samples.size() - channels + channel];
            EXPECT_LE(std::abs(first - last), 1024) << "channel " << channel;
        }
    }
}

} // namespace
