/*
 * Checks what start-up takes from the session block and the clock, before the main menu reads a
 * key. Each test prepares a block or keeps the default one, calls start() alone, and then looks at
 * the program's work area, options, selection and screen. The clock and the block have to be set
 * before start().
 */
#include "dbkit/session_defaults.hpp"
#include "options/option_string.hpp"
#include "session/session_block.hpp"
#include "support/program_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::ProgramFixture;

TEST(StartUp, TakesTodayTheDateFormatAndThePrinterBytes) {
    auto block = dbkit::defaultSessionBlock();
    // The format is the byte value 3, not the digit '3'.
    block.programSettings[session::DateFormatEntry] = platform::FixedText::of("\x03");
    block.setPrinterByte(1, 3);
    block.setPrinterByte(3, 132);
    block.setPrinterByte(4, 72);
    ProgramFixture fixture(block);
    fixture.clock.set({1999, 12, 31, 23, 59, 0});
    fixture.start();
    const auto& work = fixture.program->work;
    EXPECT_EQ(work.todayText.str(), "31 Dec 1999");
    EXPECT_EQ(work.dateFormat, 3);
    EXPECT_EQ(work.setupNumber, 3);
    EXPECT_EQ(work.formsWidth, 132);
    EXPECT_EQ(work.formsLength, 72);
    EXPECT_EQ(work.formsOffset, 0);
    // The title is padded with blanks to 66 characters: 21 of text and 45 blanks.
    EXPECT_EQ(work.reportTitle.str(), "Search/Select Listing" + std::string(45, ' '));
}

TEST(StartUp, BuildsTheDefaultOptionsUnlessThirtyFourCharactersWereHandedOver) {
    ProgramFixture fresh;
    fresh.start();
    const auto& built = fresh.program->block.programSettings[session::ReportOptionsEntry];
    EXPECT_EQ(built, options::defaultOptionString(80));
    // The literal is split because a hex escape takes in all hex digits that follow, so "\x0F1"
    // would be read as one escape.
    EXPECT_EQ(built.str().substr(0, 24), "YNNNNYYYYYNNYASA#YYN\x0F"
                                         "1YN");
    // The length 10 is given because the text holds zero bytes, at which a plain C string would
    // end; 24 + 10 makes the 34 characters.
    EXPECT_EQ(built.str().substr(24), std::string("\x01\x00\x50\x00\x08\x00"
                                                  "2113",
                                                  10));
    EXPECT_EQ(fresh.program->options.workingOptions, built);

    auto block = dbkit::defaultSessionBlock();
    // 16 + 18 = 34 characters, just the length that is kept. The x's are no default values, so a
    // rebuilt string could not pass for this one.
    const auto handedOver = platform::FixedText::of("NNNNNNNNNNNNNNNN" + std::string(18, 'x'));
    block.programSettings[session::ReportOptionsEntry] = handedOver;
    ProgramFixture kept(block);
    kept.start();
    EXPECT_EQ(kept.program->block.programSettings[session::ReportOptionsEntry], handedOver);
    // The default options show Y in this cell, so the N proves that the handed-over text also
    // reached the screen.
    EXPECT_EQ(kept.text(14, 46, 1), "N");
}

TEST(StartUp, WithoutANameFileNoBaseIsChosenAndNothingIsSaid) {
    ProgramFixture fixture;
    fixture.start();
    const auto& selection = fixture.program->selection;
    EXPECT_EQ(selection.selectionBase, selection::Base::None);
    EXPECT_EQ(selection.individualCount, 0);
    EXPECT_EQ(fixture.status(), "");
    // Start-up must not stop for a key, not even to report the missing file.
    EXPECT_EQ(fixture.keys.waits(), 0);
    EXPECT_EQ(fixture.text(10, 64, 5), "    0");
    EXPECT_EQ(fixture.text(10, 73, 5), "    0");
    for (const auto& letter : {std::pair{10, 38}, std::pair{10, 49}, std::pair{11, 38}}) {
        EXPECT_EQ(fixture.elementAt(letter.first, letter.second), 1);
    }
}

} // namespace
