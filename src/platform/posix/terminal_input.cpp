#include "platform/posix/terminal_input.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "console/key_decoder.h"

namespace {

// The bytes of one key arrive together; after a lone Escape, this is how long the
// rest of a sequence may take (a slow remote line) before it counts as Escape alone.
constexpr int kRestOfKeyMs = 50;

} // namespace

TerminalInput::TerminalInput(int fileDescriptor, BeforeWaiting before, OnRead read)
    : descriptor(fileDescriptor), beforeWaiting(std::move(before)), onRead(std::move(read)),
      held(buffer.data()) {
    handOver(buffer.data());
}

void TerminalInput::handOver(char* next) {
    setg(buffer.data(), next, next == held ? next : next + 1);
}

bool TerminalInput::fill() {
    if (ended) {
        return false;
    }
    // Unread bytes move to the front; the new ones follow them.
    const auto unread = static_cast<std::size_t>(held - gptr());
    std::memmove(buffer.data(), gptr(), unread);
    held = buffer.data() + unread;
    handOver(buffer.data());
    if (unread == buffer.size()) {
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
        const auto got = ::read(descriptor, buffer.data() + unread, buffer.size() - unread);
        if (got > 0) {
            held += got;
            handOver(buffer.data());
            return true;
        }
        // Interrupted (a suspended game resumed): show the screen again and go on.
        if (got < 0 && errno == EINTR) {
            continue;
        }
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
    if (::poll(waited.data(), waited.size(), -1) < 0) {
        return errno != EINTR;
    }
    if ((waited[1].revents & POLLIN) == 0) {
        return true;
    }
    std::array<char, 64> wakes{};
    while (::read(wakeDescriptor, wakes.data(), wakes.size()) > 0) {
    }
    return false;
}

TerminalInput::int_type TerminalInput::underflow() {
    if (gptr() == held && !fill()) {
        return traits_type::eof();
    }
    handOver(gptr());
    onRead();
    return traits_type::to_int_type(*gptr());
}

std::streamsize TerminalInput::showmanyc() {
    return ended ? -1 : 0;
}

bool TerminalInput::readableWithin(int milliseconds) const {
    struct pollfd wanted {};
    wanted.fd = descriptor;
    wanted.events = POLLIN;
    return ::poll(&wanted, 1, milliseconds) > 0;
}

bool TerminalInput::readable() {
    return gptr() != held || ended || readableWithin(0);
}

bool TerminalInput::readKey() {
    for (;;) {
        const std::string_view typed(gptr(), static_cast<std::size_t>(held - gptr()));
        if (!typed.empty()) {
            KeyDecoder::Key key = KeyDecoder::decode(typed, true);
            if (key.length == 0 && !readableWithin(kRestOfKeyMs)) {
                key = KeyDecoder::decode(typed, false);
            }
            if (key.length != 0) {
                handOver(gptr() + key.length);
                return true;
            }
        }
        if (!fill()) {
            // Input ended in the middle of a key: what came is that key.
            if (!typed.empty()) {
                handOver(held);
                return true;
            }
            return false;
        }
    }
}

void TerminalInput::discardTyped() {
    held = buffer.data();
    handOver(held);
    if (::isatty(descriptor) == 1) {
        ::tcflush(descriptor, TCIFLUSH);
    }
}
