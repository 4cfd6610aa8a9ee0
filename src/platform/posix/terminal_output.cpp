/*
 * The game's output stream, held as bytes in `pending` until flush writes them to the descriptor.
 * Along the way the same text is kept in `screen` (what is shown), `said` (the text as it was
 * said, to wrap again) and `words` (the game's own text only). A colour that paints the background
 * is ended before each line end and begun again after it, and a held line end is written before
 * anything else that follows. Once a write fails, the error stays and later flushes write nothing.
 */
#include "platform/posix/terminal_output.h"

#include <cerrno>
#include <cstddef>
#include <new>

#include <unistd.h>

#include "console/word_wrap.h"

namespace {

// Output is written early when this much has gathered, so memory stays small.
constexpr std::size_t kLargestPending = 64 * 1024;

constexpr std::string_view kResetColour = "\x1b[0m";

} // namespace

// Prompts go to `screen` and `said` but not to `words`, so takeWords returns only the game's own
// text.
void TerminalOutput::prompt(std::string_view text) {
    showHeldLineEnd();
    gather(text);
    screen.append(text);
    said.append(text);
}

void TerminalOutput::echo(std::string_view text) {
    settle();
    pending.append(text);
    screen.append(text);
    said.append(text);
}

// After the clear, the screen is rebuilt by wrapping `said` at the new width; a width of 0 replays
// `screen` as it was.
void TerminalOutput::paintAgain(std::string_view clear, int width) {
    settle();
    pending.append(clear);
    if (width > 0) {
        const std::string shown = WordWrap::wrapped(said.text(), width);
        screen.clear();
        screen.append(shown);
    }
    pending.append(screen.text());
}

TerminalOutput::int_type TerminalOutput::MemoryCopy::overflow(int_type character) {
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        const char text = traits_type::to_char_type(character);
        memory.append(std::string_view(&text, 1));
    }
    return traits_type::not_eof(character);
}

std::streamsize TerminalOutput::MemoryCopy::xsputn(const char* text, std::streamsize count) {
    memory.append(std::string_view(text, static_cast<std::size_t>(count)));
    return count;
}

void TerminalOutput::control(std::string_view bytes) {
    showHeldLineEnd();
    settle();
    pending.append(bytes);
}

void TerminalOutput::colour(std::string_view escape, bool paintsBackground) {
    control(escape);
    // Only a colour that paints the background is kept, to begin it again after line ends.
    paint = paintsBackground ? escape : "";
    painting = paintsBackground;
}

void TerminalOutput::settle() {
    if (painting) {
        pending += kResetColour;
        painting = false;
    }
}

// `lastWritten` is put back afterwards, so the question's bytes do not count as the last written
// byte.
void TerminalOutput::ask(std::string_view question) {
    flush();
    const char lineAsItWas = lastWritten;
    pending.append(question);
    flush();
    lastWritten = lineAsItWas;
}

void TerminalOutput::endColour() {
    showHeldLineEnd();
    paint.clear();
    painting = false;
    pending += kResetColour;
}

void TerminalOutput::gather(std::string_view text) {
    if (paint.empty()) {
        pending.append(text);
        return;
    }
    for (const char byte : text) {
        gatherPainted(byte);
    }
}

// With paint P, "ab\ncd" becomes P, a, b, reset, line end, P, c, d.
void TerminalOutput::gatherPainted(char byte) {
    if (byte == '\n' || byte == '\r') {
        settle();
    } else if (!painting) {
        pending += paint;
        painting = true;
    }
    pending += byte;
}

void TerminalOutput::showHeldLineEnd() {
    if (lineEndHeld) {
        lineEndHeld = false;
        // Goes through echo, so the line end reaches `screen` and `said` just as a typed one
        // would.
        echo("\n");
    }
}

std::string TerminalOutput::takeWords() {
    std::string taken;
    taken.swap(words);
    return taken;
}

void TerminalOutput::remember(std::string_view text) {
    screen.append(text);
    words.append(text);
    ScreenMemory::keepEnd(words);
    // Written early once 64 KiB has gathered.
    if (pending.size() >= kLargestPending) {
        flush();
    }
}

TerminalOutput::int_type TerminalOutput::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    const char text = traits_type::to_char_type(character);
    take(std::string_view(&text, 1));
    return character;
}

std::streamsize TerminalOutput::xsputn(const char* text, std::streamsize count) {
    take(std::string_view(text, static_cast<std::size_t>(count)));
    return count;
}

// On bad_alloc the pending bytes are dropped and the error is kept as ENOMEM.
void TerminalOutput::take(std::string_view text) {
    try {
        showHeldLineEnd();
        gather(text);
        remember(text);
    } catch (const std::bad_alloc&) {
        // The stream would swallow it and only go bad, without a word of why.
        pending.clear();
        fail(ENOMEM);
    }
}

bool TerminalOutput::flush() {
    std::string_view left = pending;
    while (error == 0 && !left.empty()) {
        // A write that is interrupted is tried again, and a partial write goes on from where it
        // stopped. A write of 0 bytes is taken as EIO.
        const auto written = ::write(descriptor, left.data(), left.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            break;
        }
        lastWritten = left[static_cast<std::size_t>(written) - 1];
        left.remove_prefix(static_cast<std::size_t>(written));
    }
    // The pending bytes are cleared even after a failure, so they are never written twice.
    pending.clear();
    return error == 0;
}
