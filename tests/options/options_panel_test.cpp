/*
 * Draws the option pages on a test console and reads the outcome back from its cells. A test puts
 * an option string in an OptionsEditor, calls showOptionPage, and then compares text and
 * attributes at fixed rows and columns. Those positions are written out here as numbers, so moving
 * a field on a page means changing them too.
 */
#include "options/option_string.hpp"
#include "screens/options/options_panel.hpp"
#include "support/console_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::ConsoleFixture;

// The values a page shows, top to bottom, each cut from its field.
std::vector<std::string> shownValues(const ConsoleFixture& f, int page) {
    struct Field {
        int row, column, width;
    };
    // Indexed by page number less one. Every field ends at column 46, so a wider one starts
    // further left: width 4 starts at column 43.
    static const std::vector<std::vector<Field>> fields = {
        {{14, 46, 1},
         {15, 46, 1},
         {16, 46, 1},
         {17, 46, 1},
         {18, 46, 1},
         {19, 46, 1},
         {20, 46, 1},
         {21, 46, 1},
         {22, 46, 1}},
        {{14, 46, 1}, {15, 46, 1}, {16, 46, 1}, {17, 46, 1}, {18, 46, 1}, {19, 46, 1}, {20, 46, 1}},
        {{14, 45, 2},
         {15, 46, 1},
         {16, 46, 1},
         {17, 46, 1},
         {18, 45, 2},
         {19, 46, 1},
         {20, 46, 1},
         {21, 46, 1},
         {22, 43, 4}},
        {{14, 44, 3}, {15, 45, 2}, {16, 45, 2}, {17, 46, 1}, {18, 46, 1}, {19, 46, 1}, {20, 46, 1}},
    };
    std::vector<std::string> values;
    // Pages count from 1 and the index is not checked, so page must be 1 to 4.
    for (const auto& field : fields[static_cast<std::size_t>(page - 1)]) {
        values.push_back(f.screen.text(field.row, field.column, field.width));
    }
    return values;
}

TEST(OptionsPanel, EachPageShowsTheDefaultsInItsFields) {
    using Values = std::vector<std::string>;
    const Values expected[4] = {
        {"Y", "N", "N", "N", "N", "Y", "Y", "Y", "Y"},
        {"Y", "N", "N", "Y", "A", "S", "A"},
        {"35", "Y", "Y", "N", "15", "1", "Y", "N", "   1"},
        {"132", " 8", " 0", "2", "1", "1", "3"},
    };
    const char* headings[4] = {"Information to LIST", "Information to LIST (Cont)", "Other Options",
                               "Page Format Options"};
    for (int page = 1; page <= 4; ++page) {
        // A new console and editor for each page, so no cell can be left over from the page
        // before.
        ConsoleFixture f;
        options::OptionsEditor editor;
        editor.workingOptions = options::defaultOptionString(132);
        options::showOptionPage(f.console, editor, page);
        EXPECT_EQ(editor.optionPage, page);
        EXPECT_EQ(shownValues(f, page), expected[page - 1]) << "page " << page;
        EXPECT_NE(f.row(13).find(headings[page - 1]), std::string::npos) << "page " << page;
        // Column 46 is the last cell of the first field on all four pages, so one position serves
        // the one-wide letters and the wider numbers alike.
        EXPECT_EQ(
            f.screen.attributeAt(14, 46),
            f.attribute(page >= 3 ? session::element::NumberField : session::element::UpperField))
            << "page " << page;
    }
}

TEST(OptionsPanel, AnotherPageClearsThePanelButNotItsFooter) {
    ConsoleFixture f;
    options::OptionsEditor editor;
    editor.workingOptions = options::defaultOptionString(80);
    // Row 23 lies just below page 3's last row, so clearing one row too many would wipe this text.
    f.screen.write(23, 49, "footer");
    options::showOptionPage(f.console, editor, 3);
    options::showOptionPage(f.console, editor, 2);
    // Page 3's last row and its wider fields are gone; page 2 has seven rows.
    EXPECT_EQ(f.screen.text(21, 42, 37), std::string(37, ' '));
    EXPECT_EQ(f.screen.text(22, 42, 37), std::string(37, ' '));
    EXPECT_EQ(f.screen.text(14, 45, 1), " ");
    EXPECT_EQ(f.screen.text(23, 49, 6), "footer");
    EXPECT_EQ(shownValues(f, 2), (std::vector<std::string>{"Y", "N", "N", "Y", "A", "S", "A"}));
}

TEST(OptionsPanel, NumbersAreReadFromTheirBytesAndNeverLeaveTheirFields) {
    ConsoleFixture f;
    options::OptionsEditor editor;
    auto options = options::defaultOptionString(80);
    options.set(16, static_cast<char>(255));  // name field width
    options.set(24, static_cast<char>(0xF6)); // first page number -10, low byte first
    options.set(25, static_cast<char>(0xFF));
    editor.workingOptions = options;
    options::showOptionPage(f.console, editor, 3);
    const auto values = shownValues(f, 3);
    // 255 needs three digits and the field has two columns, so the last digit is cut off. The cell
    // after the field must keep the Normal attribute.
    EXPECT_EQ(values[0], "25");
    EXPECT_EQ(f.screen.attributeAt(14, 47), f.attribute(session::element::Normal));
    EXPECT_EQ(values[8], " -10");
}

} // namespace
