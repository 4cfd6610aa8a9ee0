/*
 * Standard input as a stream buffer: raw bytes gather in `typed`, and the stream reads one line at
 * a time from `line`. When the get area runs out, underflow asks nextLine, which either moves all
 * typed bytes into the line or, once editLines has set an echo, runs a LineEditor fed key by key
 * from takeKey. Key waits (readKey) and lines take from the same queue of typed bytes, so they
 * stay in the order they were typed. Every blocking read goes through fill, which calls
 * beforeWaiting first, and `ended` stays set once the input has ended.
 */
#include "platform/posix/terminal_input.h"

#include <array>
#include <cerrno>

#include <poll.h>
#include <unistd.h>

#include "console/key_decoder.h"

namespace {

// The bytes of one key arrive together; after a lone Escape, this is how long the
// rest of a sequence may take (a slow remote line) before it counts as Escape alone.
constexpr int kRestOfKeyMs = 50;
// Typed bytes are read no further ahead than this.
constexpr std::size_t kLargestTyped = 4096;

} // namespace

TerminalInput::TerminalInput(int fileDescriptor, BeforeWaiting before)
    : descriptor(fileDescriptor), beforeWaiting(std::move(before)),
      moreWithin([this](int milliseconds) { return readableWithin(milliseconds); }) {
    // An empty line gives an empty get area, so the first read already goes to underflow.
    handOver(0);
}

// Setting the echo is what switches nextLine to the line editor; lines read before this call are
// handed over as typed.
void TerminalInput::editLines(Echo lineEcho, EmptyLine onEmptyLine, LineWindow window) {
    echo = std::move(lineEcho);
    emptyLine = std::move(onEmptyLine);
    lineWindow = std::move(window);
}

// The get area points into `line`'s own buffer, so `line` is changed only once the stream has read
// all of it.
void TerminalInput::handOver(std::size_t next) {
    char* start = line.data();
    setg(start, start + next, start + line.size());
}

// At the cap there are already bytes to take, so nothing is read. Otherwise beforeWaiting runs
// before every wait, including again after each wake.
bool TerminalInput::fill() {
    if (ended) {
        return false;
    }
    if (typed.size() >= kLargestTyped) {
        return true;
    }
    for (;;) {
        if (!beforeWaiting()) {
            ended = true;
            return false;
        }
        if (!waitForInput()) {
            continue;
        }
        std::array<char, kLargestTyped> bytes{};
        // The read is limited so `typed` never grows past kLargestTyped: with 4000 bytes held, at
        // most 96 more are read.
        const auto got = ::read(descriptor, bytes.data(), kLargestTyped - typed.size());
        if (got > 0) {
            typed.append(bytes.data(), static_cast<std::size_t>(got));
            return true;
        }
        // Interrupted (a suspended game resumed): show the screen again and go on.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A read of 0 bytes (end of file) or any other error ends the input for good.
        ended = true;
        return false;
    }
}

bool TerminalInput::waitForInput() {
    if (wakeDescriptor < 0) {
        return true;
    }
    std::array<struct pollfd, 2> waited{};
    waited[0].fd = descriptor;
    waited[0].events = POLLIN;
    waited[1].fd = wakeDescriptor;
    waited[1].events = POLLIN;
    // An interrupted poll is treated as a wake; any other poll error goes on to the read, which
    // reports its own outcome.
    if (::poll(waited.data(), waited.size(), -1) < 0) {
        return errno != EINTR;
    }
    if ((waited[1].revents & POLLIN) == 0) {
        return true;
    }
    std::array<char, 64> wakes{};
    // The wake is emptied so one wake stops one wait; terminal input that came alongside it is
    // left for the next poll.
    while (::read(wakeDescriptor, wakes.data(), wakes.size()) > 0) {
    }
    return false;
}

TerminalInput::int_type TerminalInput::underflow() {
    if (gptr() == egptr()) {
        if (!nextLine()) {
            return traits_type::eof();
        }
        handOver(0);
    }
    return traits_type::to_int_type(*gptr());
}

// Without the editor the stream is handed everything typed at once: several lines, or part of one
// from a pipe.
bool TerminalInput::nextLine() {
    line.clear();
    if (echo) {
        return editLine();
    }
    if (typed.empty() && !fill()) {
        return false;
    }
    line.swap(typed);
    return true;
}

bool TerminalInput::editLine() {
    std::optional<LineEditor> started;
    for (;;) {
        const auto key = takeKey();
        // The editor is made only once the first key has come, after beforeWaiting has shown the
        // output that comes before the line.
        if (!started) {
            started.emplace(lineWindow());
        }
        LineEditor& editor = *started;
        if (!key) {
            // The input ended in the middle of a line: what was typed is still an answer.
            line = editor.text();
            return !line.empty();
        }
        std::string shown;
        const LineEditor::Outcome outcome = editor.take(*key, shown);
        if (outcome == LineEditor::Outcome::Done && editor.text().empty()) {
            // No answer: the prompt stays where it is.
            emptyLine();
            // The stream still gets a line end, so the game reads an empty answer.
            line = "\n";
            return true;
        }
        if (!shown.empty()) {
            echo(shown);
        }
        if (outcome == LineEditor::Outcome::Done) {
            line = editor.text() + "\n";
            return true;
        }
        // Any other outcome goes round for the next key.
        if (outcome == LineEditor::Outcome::InputEnded) {
            ended = true;
            return false;
        }
    }
}

// -1 tells the stream that nothing more will come; 0 means it cannot tell.
std::streamsize TerminalInput::showmanyc() {
    return ended ? -1 : 0;
}

bool TerminalInput::readableWithin(int milliseconds) const {
    struct pollfd wanted {};
    wanted.fd = descriptor;
    wanted.events = POLLIN;
    return ::poll(&wanted, 1, milliseconds) > 0;
}

// `streamAt` counts the bytes of `line` already read: with "go\n" and 2 of its bytes read, one is
// left, so a read would not wait.
bool TerminalInput::readable() {
    const auto streamAt = static_cast<std::size_t>(gptr() - eback());
    return streamAt < line.size() || !typed.empty() || ended || readableWithin(0);
}

std::optional<std::string> TerminalInput::takeKey() {
    for (;;) {
        if (!typed.empty()) {
            // When no whole key is found yet (length 0) and no more bytes come within
            // kRestOfKeyMs, the bytes are decoded again with false, so a lone Escape is taken as a
            // key.
            KeyDecoder::Key key = KeyDecoder::decode(typed, true);
            if (key.length == 0 && !moreWithin(kRestOfKeyMs)) {
                key = KeyDecoder::decode(typed, false);
            }
            if (key.length != 0) {
                std::string taken = typed.substr(0, key.length);
                typed.erase(0, key.length);
                return taken;
            }
        }
        if (!fill()) {
            // Input ended in the middle of a key: what came is that key.
            if (!typed.empty()) {
                std::string taken;
                taken.swap(typed);
                return taken;
            }
            return std::nullopt;
        }
    }
}

// The key's bytes are dropped; only whether a key came matters.
bool TerminalInput::readKey() {
    return takeKey().has_value();
}
