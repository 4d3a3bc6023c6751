/*
 * Checks that each field group of the main menu layout yields its named fields in order. namesOf
 * collects the names of a walk, and whole lists are compared, so a missing, extra or misplaced
 * field fails.
 */
#include "layouts/main_menu_layout.hpp"
#include "support/console_fixture.hpp"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> namesOf(forms::LayoutWalk walk) {
    testing_support::ConsoleFixture f;
    std::vector<std::string> names;
    // nextNamedItem moves the walk on at each call; null ends it.
    while (const auto* item = forms::nextNamedItem(f.console, walk)) {
        names.emplace_back(item->name);
    }
    return names;
}

TEST(MainMenuLayout, EachGroupWalkGivesItsFieldsAndNoOthers) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(namesOf(layouts::fileNameFields()),
              (Names{"NFS", "AFS", "MFS", "IFS", "RFW", "SFW"}));
    EXPECT_EQ(namesOf(layouts::printerFields()),
              (Names{"pdest", "psetup", "fwidth", "flength", "foffset"}));
    EXPECT_EQ(namesOf(layouts::selectionCountFields()), (Names{"slctcnt", "filecnt"}));
    // The printer walk starts at its label, as the F2 readback does.
    EXPECT_EQ(layouts::mainMenuLayout()[layouts::printerFields().next].text, "Printer DEST:");
}

} // namespace
