/*
 * Reads the bytes of standard input for a KeySource. read first waits, in a way that the wake
 * descriptor can cut short, and then appends at most `most` bytes to the caller's string. It
 * reports Got, Woken when it stopped without any bytes, or Ended.
 */
#include "platform/posix/terminal_keys.h"

#include <array>
#include <cerrno>

#include <poll.h>
#include <unistd.h>

KeySource::Read TerminalKeys::read(std::string& typed, std::size_t most) {
    if (!waitForInput()) {
        return Read::Woken;
    }
    std::array<char, 4096> bytes{};
    // A single read never takes more than the 4096-byte buffer, even when more is allowed.
    const std::size_t wanted = most < bytes.size() ? most : bytes.size();
    const auto got = ::read(descriptor, bytes.data(), wanted);
    if (got > 0) {
        typed.append(bytes.data(), static_cast<std::size_t>(got));
        return Read::Got;
    }
    // Interrupted: a suspended game has resumed.
    if (got < 0 && errno == EINTR) {
        // An interrupted read counts as a wake, not as the end of input.
        return Read::Woken;
    }
    return Read::Ended;
}

bool TerminalKeys::waitForInput() {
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
    // The wake bytes are emptied so that one wake stops only one wait. False is returned even when
    // terminal input came too; that input stays for the next call.
    while (::read(wakeDescriptor, wakes.data(), wakes.size()) > 0) {
    }
    return false;
}

bool TerminalKeys::readableWithin(int milliseconds) {
    struct pollfd wanted {};
    wanted.fd = descriptor;
    wanted.events = POLLIN;
    return ::poll(&wanted, 1, milliseconds) > 0;
}
