#include "console/wrapping_output.h"

#include <new>

void WrappingOutput::release() {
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
        memoryRanOut = true;
        throw;
    }
}

std::streamsize WrappingOutput::pass(const char* text, std::streamsize count) {
    if (gameText != nullptr) {
        gameText->sputn(text, count);
    }
    const int columns = width();
    if (columns <= 0 && !wrap.holding()) {
        target.write(text, count);
        return count;
    }
    wrap.write(std::string_view(text, static_cast<std::size_t>(count)), columns, shown);
    send();
    return count;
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
