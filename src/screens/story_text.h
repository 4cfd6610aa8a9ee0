#pragma once

#include <array>
#include <string_view>

// The story's words, which every presentation tells: the intro in numbered passages,
// grouped into the paragraphs typed at their own pace, and the ending's lines.

struct StoryPassage {
    int number;
    std::string_view text;
};

struct StoryParagraph {
    std::array<StoryPassage, 2> passages;
    // The passages in use: one or two.
    int count;
    int totalMs;
};

extern const std::array<StoryParagraph, 3> kIntroParagraphs;

// Each ending line takes about five seconds to type, however long it is.
inline constexpr int kEndingLineMs = 5000;
extern const std::array<std::string_view, 4> kEndingLines;
