/*
 * Sends the game's bytes through pass, which holds back a UTF-8 character cut off at a piece's end
 * and makes the rest valid UTF-8. It then goes to take, which copies it to gameText and hands it
 * to the wrap. The wrap's output collects in shown until send writes it to target. release and
 * sync push out whatever is still held.
 */
#include "console/wrapping_output.h"

#include <algorithm>
#include <new>

#include "core/visible_text.h"

void WrappingOutput::release() {
    if (!unfinished.empty()) {
        // No more of the character comes before the console shows what it holds: its
        // bytes are no UTF-8.
        std::string valid;
        appendValidText(valid, unfinished);
        unfinished.clear();
        take(valid);
    }
    wrap.release(width(), shown);
    send();
}

void WrappingOutput::noteShown(std::string_view text) {
    wrap.noteShown(text, width());
}

WrappingOutput::int_type WrappingOutput::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    const char text = traits_type::to_char_type(character);
    xsputn(&text, 1);
    return character;
}

std::streamsize WrappingOutput::xsputn(const char* text, std::streamsize count) {
    try {
        return pass(text, count);
    } catch (const std::bad_alloc&) {
        // Recorded for ranOutOfMemory before the exception goes on to the stream.
        memoryRanOut = true;
        throw;
    }
}

std::streamsize WrappingOutput::pass(const char* text, std::streamsize count) {
    const std::string_view piece(text, static_cast<std::size_t>(count));
    // With nothing held and only ASCII bytes, no character can be cut off or invalid.
    if (unfinished.empty() &&
        std::all_of(piece.begin(), piece.end(), [](char c) { return c >= 0; })) {
        take(piece);
        return count;
    }
    std::string joined = unfinished + std::string(piece);
    // For example, a piece ending in E2 82 keeps those 2 bytes in unfinished until the next piece.
    const std::size_t held = unfinishedCharacter(joined);
    unfinished = joined.substr(joined.size() - held);
    joined.resize(joined.size() - held);
    std::string valid;
    appendValidText(valid, joined);
    take(valid);
    return count;
}

void WrappingOutput::take(std::string_view text) {
    const auto count = static_cast<std::streamsize>(text.size());
    if (gameText != nullptr) {
        gameText->sputn(text.data(), count);
    }
    const int columns = width();
    // Text skips the wrap only when the wrap holds nothing, so a word held back from a wider
    // window still comes out first.
    if (columns <= 0 && !wrap.holding()) {
        target.write(text.data(), count);
        return;
    }
    wrap.write(text, columns, shown);
    send();
}

int WrappingOutput::sync() {
    release();
    target.flush();
    return 0;
}

void WrappingOutput::send() {
    if (!shown.empty()) {
        target.write(shown.data(), static_cast<std::streamsize>(shown.size()));
        shown.clear();
    }
}
