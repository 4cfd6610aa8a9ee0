#include <gtest/gtest.h>

#include <string>

#include "core/visible_text.h"

namespace {

TEST(VisibleText, ControlCharactersShowInCaretForm) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"Ann", "Ann"},
        {"Sir \"Quoted\" \\ Ann", "Sir \"Quoted\" \\ Ann"},
        {"\x1b[31mRed", "^[[31mRed"},
        {"\x1b]0;title\x07", "^[]0;title^G"},
        {std::string("a\0b", 3), "a^@b"},
        {"tab\there\r\n", "tab^Ihere^M^J"},
        {"del\x7f", "del^?"},
        {"\xc2\x9b"
         "31m",
         "M-^[31m"},
        {"Zo\xc3\xab \xe2\x9c\x93", "Zo\xc3\xab \xe2\x9c\x93"},
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(visibleText(c.text), c.shown);
    }
}

} // namespace
