#pragma once

#include <array>
#include <string>
#include <string_view>

// The story's words, which every presentation tells: the intro in numbered passages,
// grouped into the paragraphs typed at their own pace, and the ending's lines.

struct StoryPassage {
    int number;
    std::string_view text;
    // The passage for the ear where its text has marks a reader would read out; empty
    // where the text itself is said.
    std::string_view spoken = {};
};

struct StoryParagraph {
    std::array<StoryPassage, 2> passages;
    // The passages in use: one or two.
    int count;
    int totalMs;
};

extern const std::array<StoryParagraph, 3> kIntroParagraphs;
// A paragraph as it is typed on the screen: each passage after its number in tildes.
std::string typedParagraph(const StoryParagraph& paragraph);

// Each ending line takes about five seconds to type, however long it is.
inline constexpr int kEndingLineMs = 5000;
extern const std::array<std::string_view, 4> kEndingLines;
