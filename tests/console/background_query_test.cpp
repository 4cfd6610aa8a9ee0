// The terminal's answers about its background: its colour (OSC 11, ended by ST or BEL),
// and its attributes (DA1), after which nothing more is waited for.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "console/background_query.h"

namespace {

// One spec and the colour it must read as; a colour of nullopt means the spec must be rejected.
struct ColourCase {
    const char* what;
    std::string colourText;
    std::optional<Rgb> colour;
};

// Lets gtest name a failing parameter by its label instead of dumping the struct's bytes.
void PrintTo(const ColourCase& colourCase, std::ostream* out) {
    *out << colourCase.what;
}

// The accepted cases trace the scaling: one digit is repeated (f gives 0xff, 8 gives 0x88), and
// three or four digits keep their top two (800 gives 0x80, fdfd gives 0xfd). Case is ignored, and
// rgba takes a fourth channel that rgb refuses.
const ColourCase kColours[] = {
    {"whiteFourDigits", "rgb:ffff/ffff/ffff", Rgb{0xff, 0xff, 0xff}},
    {"blackOneDigit", "rgb:0/0/0", Rgb{0, 0, 0}},
    {"solarizedLight", "rgb:fdfd/f6f6/e3e3", Rgb{0xfd, 0xf6, 0xe3}},
    {"twoDigits", "rgb:00/2b/36", Rgb{0x00, 0x2b, 0x36}},
    {"oneDigitScaled", "rgb:f/8/0", Rgb{0xff, 0x88, 0x00}},
    {"threeDigitsScaled", "rgb:fff/800/000", Rgb{0xff, 0x80, 0x00}},
    {"upperCase", "rgb:FFFF/8080/0000", Rgb{0xff, 0x80, 0x00}},
    {"withOpacity", "rgba:ffff/ffff/ffff/ffff", Rgb{0xff, 0xff, 0xff}},
    {"aName", "white", std::nullopt},
    {"twoChannels", "rgb:ffff/ffff", std::nullopt},
    {"fourChannels", "rgb:ffff/ffff/ffff/ffff", std::nullopt},
    {"fiveDigits", "rgb:fffff/0/0", std::nullopt},
    {"emptyChannel", "rgb://0", std::nullopt},
    {"notHex", "rgb:gg/0/0", std::nullopt},
};

class ColourSpecs : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourSpecs, ReadAsX11WritesThem) {
    // Comparing the optionals checks both the value and the rejection in one assertion.
    EXPECT_EQ(BackgroundQuery::parseColour(GetParam().colourText), GetParam().colour);
}

// Test names come from `what`, so each label must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Specs, ColourSpecs, testing::ValuesIn(kColours),
                         [](const testing::TestParamInfo<ColourCase>& info) {
                             return std::string(info.param.what);
                         });

TEST(BackgroundQuery, TakesTheBackgroundEndedEitherWay) {
    for (const std::string_view end : {"\x1b\\", "\a"}) {
        BackgroundQuery query;
        query.take(std::string("\x1b]11;rgb:ffff/ffff/ffff").append(end));
        EXPECT_EQ(query.background(), (Rgb{0xff, 0xff, 0xff}));
        // The colour alone does not finish the query; only the attributes answer does, and the
        // colour is still kept afterwards.
        EXPECT_FALSE(query.answered());
        query.take("\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c");
        EXPECT_TRUE(query.answered());
        EXPECT_EQ(query.background(), (Rgb{0xff, 0xff, 0xff}));
    }
}

TEST(BackgroundQuery, AnAttributesAnswerAloneMeansNoBackground) {
    BackgroundQuery query;
    query.take("\x1b[?6c");
    EXPECT_TRUE(query.answered());
    EXPECT_EQ(query.background(), std::nullopt);
}

// Each answer is passed over: one for another number, one that asks rather than tells, one whose
// colour cannot be read, and one not ended by c.
TEST(BackgroundQuery, PassesOverOtherAnswers) {
    BackgroundQuery query;
    query.take("\x1b]10;rgb:0000/0000/0000\x1b\\");
    query.take("\x1b]11;?\x1b\\");
    query.take("\x1b]11;rgb:zz/0/0\a");
    query.take("\x1b[?1;2$y");
    EXPECT_FALSE(query.answered());
    EXPECT_EQ(query.background(), std::nullopt);
}

} // namespace
