#pragma once

#include <streambuf>
#include <string>

// Input that answers the same line forever, so a benchmark can run as many turns as
// it likes.
class RepeatingInput : public std::streambuf {
public:
    explicit RepeatingInput(std::string line) : text(std::move(line)) {
        while (text.size() < 4096) {
            text += text;
        }
        refill();
    }

protected:
    int_type underflow() override {
        refill();
        return traits_type::to_int_type(*gptr());
    }

private:
    void refill() { setg(text.data(), text.data(), text.data() + text.size()); }
    std::string text;
};
