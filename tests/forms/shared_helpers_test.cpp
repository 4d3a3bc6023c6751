/*
 * Checks the packing of two colours into one screen attribute byte and back, and two small text
 * helpers. The functions are called directly, with no console.
 */
#include "platform/attribute.hpp"
#include "platform/text_helpers.hpp"

#include <gtest/gtest.h>

namespace {

using platform::ColourPair;

// The low four bits hold the foreground, the next three the background, and the top bit is set by
// a foreground of 16 or more. So 20 on 0 is 4 + 128 = 132, and 7 on 1 is 7 + 16 = 23.
TEST(Attribute, ComposeAndSplitFollowThePcLayout) {
    struct Case {
        int foreground;
        int background;
        int attribute;
    };
    for (const auto& c : {Case{7, 1, 23}, Case{20, 0, 132}, Case{0, 0, 0}, Case{15, 7, 127},
                          Case{16, 0, 128}, Case{31, 7, 255}}) {
        EXPECT_EQ(platform::composeAttribute(c.foreground, c.background), c.attribute)
            << c.foreground << "/" << c.background;
        EXPECT_EQ(platform::splitAttribute(static_cast<std::uint8_t>(c.attribute)),
                  (ColourPair{c.foreground, c.background}))
            << c.attribute;
    }
}

// The field editor makes a cell's split colours current again, so no attribute may change on
// the way through.
TEST(Attribute, EveryAttributeSurvivesSplitThenCompose) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int a = 0; a < 256; ++a) {
        const auto colours = platform::splitAttribute(static_cast<std::uint8_t>(a));
        EXPECT_EQ(platform::composeAttribute(colours.foreground, colours.background), a);
    }
}

TEST(TextHelpers, NumberTextHasNoBlanks) {
    struct Case {
        int n;
        const char* text;
    };
    for (const auto& c :
         {Case{0, "0"}, Case{7, "7"}, Case{10, "10"}, Case{12, "12"}, Case{32000, "32000"}}) {
        EXPECT_EQ(platform::numberText(c.n), c.text);
    }
}

TEST(TextHelpers, UpperFirstUpperCasesOnlyLettersAToZ) {
    struct Case {
        const char* text;
        const char* first;
    };
    // The characters ` and { stand just before a and just after z, so they catch a range that is
    // one too wide. A byte above 127 stays as it is, and "ab" shows that the rest of the text is
    // dropped.
    for (const auto& c : {Case{"y", "Y"}, Case{"ab", "A"}, Case{"{", "{"}, Case{"z", "Z"},
                          Case{"`", "`"}, Case{"Z", "Z"}, Case{"1", "1"}, Case{"\x84", "\x84"}}) {
        EXPECT_EQ(platform::upperFirst(c.text), c.first) << c.text;
    }
}

} // namespace
