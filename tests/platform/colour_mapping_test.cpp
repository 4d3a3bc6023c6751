/*
 * Checks how PC text attributes become terminal colours. colourDepth picks a depth from what the
 * terminal reports, and terminalStyle turns an attribute byte at that depth into two colours and
 * three flags.
 */
#include "platform/colour_mapping.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

using platform::ColourDepth;
using platform::TerminalStyle;
using platform::terminalStyle;

TEST(ColourMapping, DepthFollowsTheTerminalsColourCount) {
    struct Case {
        bool hasColours;
        int colours;
        ColourDepth depth;
    };
    // A count between two depths takes the lower one, so 88 colours count as sixteen. Without
    // colour support the count is ignored.
    const Case cases[] = {
        {false, 256, ColourDepth::Monochrome}, {true, 0, ColourDepth::Monochrome},
        {true, 2, ColourDepth::Monochrome},    {true, 8, ColourDepth::Eight},
        {true, 16, ColourDepth::Sixteen},      {true, 88, ColourDepth::Sixteen},
        {true, 256, ColourDepth::Palette256},  {true, 1 << 24, ColourDepth::Palette256},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::colourDepth(c.hasColours, c.colours), c.depth) << c.colours;
    }
}

TEST(ColourMapping, PcAttributesAtEachDepth) {
    // In 0x1E the low four bits give foreground 14, bright brown, and the next three give
    // background 1, blue. With eight colours that is ANSI 3 on 4 with the first flag for
    // brightness; with sixteen it is 3 + 8 = 11 and needs no flag. 0x9E adds the top bit, which
    // sets the second flag.
    struct Case {
        std::uint8_t attribute;
        ColourDepth depth;
        TerminalStyle style;
    };
    // PC 1 blue is ANSI 4, PC 6 brown is ANSI 3 (yellow), PC 4 red is ANSI 1.
    const Case cases[] = {
        {0x07, ColourDepth::Eight, {7, 0, false, false, false}},
        {0x1E, ColourDepth::Eight, {3, 4, true, false, false}},
        {0x1E, ColourDepth::Sixteen, {11, 4, false, false, false}},
        {0x1E, ColourDepth::Palette256, {227, 19, false, false, false}},
        {0x06, ColourDepth::Palette256, {130, 16, false, false, false}},
        {0x4F, ColourDepth::Sixteen, {15, 1, false, false, false}},
        {0x38, ColourDepth::Eight, {0, 6, true, false, false}},
        {0x9E, ColourDepth::Eight, {3, 4, true, true, false}},
        {0x9E, ColourDepth::Palette256, {227, 19, false, true, false}},
        {0x07, ColourDepth::Monochrome, {-1, -1, false, false, false}},
        {0x70, ColourDepth::Monochrome, {-1, -1, false, false, true}},
        {0x8F, ColourDepth::Monochrome, {-1, -1, true, true, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(terminalStyle(c.attribute, c.depth), c.style)
            << "attribute " << int(c.attribute) << " depth " << int(c.depth);
    }
}

TEST(ColourMapping, TheSixteenPcColoursStayDistinctWhereTheTerminalHasSixteen) {
    // Eight is left out because there a bright colour shares its number with the dark one.
    for (const auto depth : {ColourDepth::Sixteen, ColourDepth::Palette256}) {
        std::set<int> foregrounds;
        std::set<int> backgrounds;
        for (int colour = 0; colour < 16; ++colour) {
            foregrounds.insert(terminalStyle(static_cast<std::uint8_t>(colour), depth).foreground);
            // The background has three bits, so colours 8 to 15 repeat 0 to 7 and eight remain.
            backgrounds.insert(
                terminalStyle(static_cast<std::uint8_t>((colour & 7) << 4), depth).background);
        }
        EXPECT_EQ(foregrounds.size(), 16u);
        EXPECT_EQ(backgrounds.size(), 8u);
    }
}

} // namespace
