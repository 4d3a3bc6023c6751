/*
 * Paints layouts and frames on a test console and reads back the characters, colours and cursor
 * that result. A layout is a row of items: those with a name are input fields, and the rest are
 * labels, headings or patches of colour. A LayoutWalk holds a start index and a limit;
 * nextNamedItem moves it on and makes the item it finds the console's current field, from which
 * readFieldText then reads. Screen rows and columns count from 1, but the strings from row() count
 * from 0, so column 20 is index 19. Most tests fill rows with x first, so that a cell painted by
 * mistake shows.
 */
#include "forms/field_editor.hpp"
#include "forms/layout.hpp"
#include "layouts/main_menu_layout.hpp"
#include "support/console_fixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using forms::LayoutItem;
using forms::LayoutWalk;
namespace element = session::element;

// The 14 cells of the NAME File field, columns 19 to 32 of row 6.
constexpr std::string_view Blanks14 = "              ";

// The tests below start walks at fixed indexes in this layout (15, 19 and 28), so an item added or
// moved in the menu shifts what they find.
const forms::ScreenLayout MainScreen = layouts::mainMenuLayout();

// Takes the walk by value: nextNamedItem advances the copy until it returns null, and the caller's
// walk can be const. Each step also changes the console's current field.
std::vector<std::string> namesOf(forms::Console& console, LayoutWalk walk) {
    std::vector<std::string> names;
    while (const LayoutItem* item = forms::nextNamedItem(console, walk)) {
        names.emplace_back(item->name);
    }
    return names;
}

class Layout : public ::testing::Test {
  protected:
    testing_support::ConsoleFixture f;
};

// An item in column 0 is centred. The expected columns follow (80 - length) / 2 in whole numbers,
// but at least 1: length 39 gives 41 / 2 = 20, and length 80 gives 0, raised to 1.
TEST_F(Layout, CentredTextStartsHalfwayAcrossColumnsOneTo79) {
    struct Case {
        std::size_t length;
        int column;
    };
    for (const auto& c : {Case{40, 20}, Case{39, 20}, Case{2, 39}, Case{1, 39}, Case{78, 1},
                          Case{79, 1}, Case{80, 1}}) {
        // A new console for each case: 40 stars end in column 59 and the next 39 in column 58, so
        // a star left over would mislead rfind.
        testing_support::ConsoleFixture fresh;
        const std::string text(c.length, '*');
        const LayoutItem item{element::Heading, 3, 0, "", text};
        forms::paintLayout(fresh.console, {&item, 1});
        EXPECT_EQ(fresh.row(3).find('*'), static_cast<std::size_t>(c.column - 1)) << c.length;
        // The last star stands in column + length - 1, which is one less as an index.
        EXPECT_EQ(fresh.row(3).rfind('*'), c.column - 2 + c.length) << c.length;
        EXPECT_EQ(fresh.screen.attributeAt(3, c.column), fresh.attribute(element::Heading));
    }
}

TEST_F(Layout, PaintsEveryItemInItsColourOverWhatIsThere) {
    f.screen.write(6, 1, std::string(80, 'x'));
    forms::paintLayout(f.console, MainScreen);
    // The title has 40 characters, so centring puts it in column 20.
    EXPECT_EQ(f.row(3).substr(19, 40), "* * *  Search/Select LIST Program  * * *");
    // The label fills columns 8 to 17, the x in column 18 belongs to no item and survives, and the
    // field's blanks overwrite columns 19 to 32.
    EXPECT_EQ(f.row(6).substr(0, 40), "xxxxxxxNAME File:x" + std::string(Blanks14) + "xxxxxxxP");
    EXPECT_EQ(f.screen.attributeAt(6, 18), f.attribute(element::Normal));
    EXPECT_EQ(f.screen.attributeAt(6, 19), f.attribute(element::UpperField));
    EXPECT_EQ(f.screen.attributeAt(6, 32), f.attribute(element::UpperField));
    EXPECT_EQ(f.screen.attributeAt(7, 53), f.attribute(element::NumberField));
    EXPECT_EQ(f.screen.attributeAt(10, 64), f.attribute(element::ShownValue));
    EXPECT_FALSE(f.screen.cursorVisible());
}

// Blank text without a name is still painted; skipping it as empty would lose the coloured patch.
// The x on either side, in columns 29 and 33, shows that the item stops at its own three cells.
TEST_F(Layout, AnUnnamedBlankItemDrawsBlanksInItsColour) {
    f.screen.write(14, 1, std::string(80, 'x'));
    const LayoutItem item{element::Highlight, 14, 30, "", "   "};
    forms::paintLayout(f.console, {&item, 1});
    EXPECT_EQ(f.row(14).substr(28, 5), "x   x");
    for (int column = 30; column <= 32; ++column) {
        EXPECT_EQ(f.screen.attributeAt(14, column), f.attribute(element::Highlight));
    }
    EXPECT_EQ(f.screen.attributeAt(14, 33), f.attribute(element::Normal));
}

TEST_F(Layout, AWalkCountsEveryExaminedItemAgainstItsLimit) {
    // From the item "Printer DEST:" with a limit of 12 items.
    const LayoutWalk fromDestination{MainScreen, 15, 12};
    ASSERT_EQ(MainScreen[15].text, "Printer DEST:");
    // The limit covers items 15 to 26. Five of these twelve have names; the other seven yield
    // nothing but use up the limit as well.
    EXPECT_EQ(namesOf(f.console, fromDestination),
              (std::vector<std::string>{"pdest", "psetup", "fwidth", "flength", "foffset"}));

    const auto whole = namesOf(f.console, LayoutWalk::whole(MainScreen));
    // Stops the test here if the walk is too short, as whole.begin() + 6 would then point past the
    // end.
    ASSERT_GE(whole.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(whole.begin(), whole.begin() + 6),
              (std::vector<std::string>{"NFS", "AFS", "MFS", "IFS", "RFW", "SFW"}));

    // A limit of 0 ends the walk before its first item, although item 15 exists.
    EXPECT_TRUE(namesOf(f.console, {MainScreen, 15, 0}).empty());
    // A limit beyond the layout's end stops at the end.
    EXPECT_EQ(namesOf(f.console, {MainScreen, 28, 100}),
              (std::vector<std::string>{"slctcnt", "filecnt"}));
}

TEST_F(Layout, TheNamedItemBecomesTheCurrentFieldUnderAHiddenCursor) {
    // Shown first, so that the check below proves nextNamedItem hides it.
    f.screen.showCursor(true);
    LayoutWalk walk{MainScreen, 19, 3}; // from "Forms WIDTH:"
    const LayoutItem* item = forms::nextNamedItem(f.console, walk);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "fwidth");
    EXPECT_EQ(f.console.field.row, 7);
    EXPECT_EQ(f.console.field.firstColumn, 53);
    EXPECT_EQ(f.console.field.width, 3);
    EXPECT_EQ(f.screen.cursorRow(), 7);
    EXPECT_EQ(f.screen.cursorColumn(), 53);
    EXPECT_FALSE(f.screen.cursorVisible());
    EXPECT_EQ(f.screen.attribute(), f.attribute(element::NumberField));
}

// The field is 14 cells wide and the name has 9 characters, so the text comes back with five
// trailing blanks. Callers that want the bare name must trim it.
TEST_F(Layout, ReadNamedFieldKeepsTheFieldsBlanks) {
    forms::paintLayout(f.console, MainScreen);
    f.screen.write(6, 19, "NAMES.DAT");
    auto walk = LayoutWalk::whole(MainScreen);
    const auto field = forms::readNamedField(f.console, walk);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->item->name, "NFS");
    EXPECT_EQ(field->text, "NAMES.DAT     ");
    // readNamedField leaves its item as the current field, so reading that field again gives the
    // same text.
    EXPECT_EQ(forms::readFieldText(f.console), field->text);

    // A start at size() is allowed and stands for a walk with nothing left; the result is then
    // empty, whatever the limit.
    LayoutWalk empty{MainScreen, MainScreen.size(), 5};
    EXPECT_FALSE(forms::readNamedField(f.console, empty));
}

// The box runs from row 12, column 41 to row 24, column 79: 39 columns, of which 37 lie inside.
// The frame characters are, by index, top left, top, top right, left side, right side, bottom
// left, bottom and bottom right.
TEST_F(Layout, TheInnerPanelFrameAndItsInside) {
    const forms::FrameBox panel{12, 41, 24, 79};
    const std::string& c = f.block.frameChars.str();
    for (int row = 1; row <= 25; ++row) {
        f.screen.write(row, 1, std::string(80, 'x'));
    }
    // drawFrame paints in the current colour, so the element has to be chosen before the call.
    forms::useElement(f.console, element::FrameActive);
    forms::drawFrame(f.console, panel);

    EXPECT_EQ(f.row(12).substr(40, 39), c[0] + std::string(37, c[1]) + c[2]);
    EXPECT_EQ(f.row(24).substr(40, 39), c[5] + std::string(37, c[6]) + c[7]);
    for (int row = 13; row <= 23; ++row) {
        EXPECT_EQ(f.screen.characterAt(row, 41), static_cast<std::uint8_t>(c[3])) << row;
        EXPECT_EQ(f.screen.characterAt(row, 79), static_cast<std::uint8_t>(c[4])) << row;
        EXPECT_EQ(f.row(row).substr(41, 37), std::string(37, 'x')) << row;
    }
    EXPECT_EQ(f.screen.attributeAt(12, 41), f.attribute(element::FrameActive));
    EXPECT_EQ(f.screen.attributeAt(23, 79), f.attribute(element::FrameActive));
    // The rows above and below the box and the column to its right must keep their x.
    EXPECT_EQ(f.row(11), std::string(80, 'x'));
    EXPECT_EQ(f.row(25), std::string(80, 'x'));
    EXPECT_EQ(f.screen.characterAt(12, 80), 'x');

    // Clearing blanks columns 42 to 78 of rows 13 to 23 in the normal colour and leaves the border
    // alone. The normal colour stays current afterwards, so a caller must choose its own again.
    forms::clearInsideFrame(f.console, panel);
    for (int row = 13; row <= 23; ++row) {
        EXPECT_EQ(f.row(row).substr(40, 39), c[3] + std::string(37, ' ') + c[4]) << row;
        EXPECT_EQ(f.screen.attributeAt(row, 42), f.attribute(element::Normal)) << row;
        EXPECT_EQ(f.screen.attributeAt(row, 78), f.attribute(element::Normal)) << row;
    }
    EXPECT_EQ(f.row(12).substr(40, 39), c[0] + std::string(37, c[1]) + c[2]);
    EXPECT_EQ(f.row(24).substr(40, 39), c[5] + std::string(37, c[6]) + c[7]);
    EXPECT_EQ(f.screen.attribute(), f.attribute(element::Normal));
}

} // namespace
