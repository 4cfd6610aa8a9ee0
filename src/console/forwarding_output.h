#pragma once

#include <functional>
#include <streambuf>
#include <string_view>
#include <utility>

// An output stream's buffer that keeps nothing: every write is handed on at once to
// `take`, and a flush to `flushed` (when there is one). For consoles that stand in front
// of another and look at the game's text on its way.
class ForwardingOutput final : public std::streambuf {
public:
    using Take = std::function<void(std::string_view)>;
    using Flushed = std::function<void()>;

    explicit ForwardingOutput(Take take, Flushed flushed = {})
        : take(std::move(take)), flushed(std::move(flushed)) {}

protected:
    int_type overflow(int_type character) override {
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            const char byte = traits_type::to_char_type(character);
            take(std::string_view(&byte, 1));
        }
        return traits_type::not_eof(character);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        take(std::string_view(text, static_cast<std::size_t>(count)));
        return count;
    }
    int sync() override {
        if (flushed) {
            flushed();
        }
        return 0;
    }

private:
    Take take;
    Flushed flushed;
};
