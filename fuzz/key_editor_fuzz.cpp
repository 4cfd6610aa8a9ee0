// Arbitrary bytes as the keys of a console that edits its own lines: read in bursts of
// a size the input chooses, sometimes woken to draw the line again in a new window. Every
// run must end (no key waits for ever for the rest of itself), every line the game gets
// must stay within the line's limit and hold only text, and the echo may hold no escape
// sequence but the editor's own cursor moves, nor grow beyond a redraw a read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "console/graphemes.h"
#include "console/key_decoder.h"
#include "console/key_input.h"
#include "console/line_editor.h"

namespace {

// The bytes after the settings, handed over `burst` at a time; the next burst comes
// only after a wait. Every `wakeEvery`-th wait is woken first (a resize).
class FuzzedKeys final : public KeySource {
public:
    FuzzedKeys(std::string_view bytes, std::size_t burst, unsigned wakeEvery)
        : bytes(bytes), burst(burst), wakeEvery(wakeEvery) {}

    Read read(std::string& typed, std::size_t most) override {
        ++reads;
        if (wakeEvery != 0 && reads % wakeEvery == 0) {
            return Read::Woken;
        }
        if (at == bytes.size()) {
            return Read::Ended;
        }
        if (at == burstEnd) {
            burstEnd = std::min(bytes.size(), at + burst);
        }
        const std::size_t taken = std::min(most, burstEnd - at);
        typed.append(bytes.substr(at, taken));
        at += taken;
        return Read::Got;
    }
    bool readableWithin(int /*milliseconds*/) override { return at < burstEnd; }
    unsigned long long readsMade() const { return reads; }

private:
    std::string_view bytes;
    std::size_t burst;
    unsigned wakeEvery;
    std::size_t at = 0;
    std::size_t burstEnd = 0;
    unsigned long long reads = 0;
};

// The editor's own sequences: cursor moves (up, down, right) and clearing below.
void checkEcho(std::string_view echo) {
    for (std::size_t at = echo.find('\x1b'); at != std::string_view::npos;
         at = echo.find('\x1b', at + 1)) {
        std::size_t next = at + 1;
        if (next >= echo.size() || echo[next] != '[') {
            std::abort();
        }
        ++next;
        while (next < echo.size() && echo[next] >= '0' && echo[next] <= '9') {
            ++next;
        }
        if (next >= echo.size() ||
            std::string_view("ABCJ").find(echo[next]) == std::string_view::npos) {
            std::abort();
        }
    }
}

void checkLine(std::string_view line) {
    if (Graphemes::codePoints(line) > LineEditor::kLongestLine) {
        std::abort();
    }
    for (const char byte : line) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x20 || value == 0x7f) {
            std::abort();
        }
    }
}

// Every key of the bytes, as a full buffer holds them, is whole and no longer than the
// longest key.
void checkKeys(std::string_view bytes) {
    while (bytes.size() >= KeyDecoder::kLongestKey) {
        const std::size_t length = KeyDecoder::decode(bytes, true).length;
        if (length == 0 || length > KeyDecoder::kLongestKey) {
            std::abort();
        }
        bytes.remove_prefix(length);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    // Width 0 is a terminal without escapes, which moves by backspaces only.
    const int width = data[0] % 41;
    const int startColumn = width == 0 ? 0 : data[1] % width;
    const std::size_t burst = 1 + data[2] % 64;
    const unsigned wakeEvery = data[2] / 64 == 0 ? 0 : 3 + data[2] / 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
    checkKeys(bytes);

    FuzzedKeys keys(bytes, burst, wakeEvery);
    KeyInput input(keys, [] { return true; });
    std::string echo;
    int resized = width;
    input.editLines([&](std::string_view shown) { echo += shown; }, [] {},
                    [&] {
                        return LineEditor::Window{startColumn, width};
                    },
                    [&]() -> std::optional<LineEditor::Window> {
                        resized = (resized + 7) % 41;
                        return LineEditor::Window{0, resized};
                    });
    std::istream stream(&input);
    std::string line;
    while (std::getline(stream, line)) {
        checkLine(line);
    }
    checkEcho(echo);
    // Each key writes a little; a line is written again whole at most once a read.
    const std::size_t longestLine = 4 * LineEditor::kLongestLine;
    if (echo.size() > 64 * bytes.size() + (keys.readsMade() + 1) * 3 * longestLine) {
        std::abort();
    }
    return 0;
}
