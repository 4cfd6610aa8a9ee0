/*
 * Copies every character to the target buffer; holdLineEnd makes the next non-empty write put one
 * '\n' first, and showHeldLineEnd clears the flag so it appears once.
 */
#include "platform/windows/held_line_end_output.h"

void HeldLineEndOutput::showHeldLineEnd() {
    if (held) {
        held = false;
        target->sputc('\n');
    }
}

HeldLineEndOutput::int_type HeldLineEndOutput::overflow(int_type character) {
    // EOF is no character: it reports success and leaves the held line end held.
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    showHeldLineEnd();
    return target->sputc(traits_type::to_char_type(character));
}

std::streamsize HeldLineEndOutput::xsputn(const char* text, std::streamsize count) {
    if (count > 0) {
        showHeldLineEnd();
    }
    return target->sputn(text, count);
}
