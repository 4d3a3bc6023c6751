/*
 * Compares the first screen, drawn with default settings and no data, with a stored picture.
 * Characters and colour elements are checked separately, row by row.
 */
#include "support/main_screen_picture.hpp"
#include "support/program_fixture.hpp"
#include "support/screen_picture.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::ProgramFixture;

TEST(MainScreen, PaintsCellForCellWithTheDefaultsAndNoData) {
    ProgramFixture fixture;
    EXPECT_FALSE(fixture.run()); // waits at the menu after the script
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(testing_support::pictureRow(fixture.screen, row),
                  testing_support::MainScreenWithoutData[row - 1])
            << "row " << row;
        std::string elements;
        for (int column = 1; column <= 80; ++column) {
            // Turns the element number into one digit, with A for 10 and B for 11, so that a row
            // becomes a string of 80.
            elements += "0123456789AB"[fixture.elementAt(row, column)];
        }
        EXPECT_EQ(elements, testing_support::MainScreenElements[row - 1]) << "row " << row;
    }
    EXPECT_FALSE(fixture.screen.cursorVisible());
}

} // namespace
