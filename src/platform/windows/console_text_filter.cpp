/*
 * Reads the source stream one byte at a time and passes on only newlines and bytes from 0x20 up,
 * other than DEL. Every other control byte is dropped, and lineEnded, if set, is called as each
 * newline is handed out.
 */
#include "platform/windows/console_text_filter.h"

namespace {

bool isText(char character) {
    const auto code = static_cast<unsigned char>(character);
    return character == '\n' || (code >= 0x20 && code != 0x7f);
}

} // namespace

ConsoleTextFilter::int_type ConsoleTextFilter::underflow() {
    if (gptr() != nullptr && gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    for (int_type next = source->sbumpc(); !traits_type::eq_int_type(next, traits_type::eof());
         next = source->sbumpc()) {
        current = traits_type::to_char_type(next);
        if (isText(current)) {
            if (current == '\n' && lineEnded) {
                lineEnded();
            }
            // The get area is the single byte current, so every byte read comes back through
            // underflow.
            setg(&current, &current, &current + 1);
            return traits_type::to_int_type(current);
        }
    }
    return traits_type::eof();
}
