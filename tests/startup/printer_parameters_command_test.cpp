/*
 * Drives the F2 edit of the printer parameters through scripted keys. Accepted values go to the
 * session block, to the program's work area and back to the screen, and the tests compare these
 * places. No setup table is written here, so an edit that tried to load one would show up as a
 * prompt on the status line.
 */
#include "platform/keys.hpp"
#include "session/session_block.hpp"
#include "support/program_fixture.hpp"

#include <gtest/gtest.h>

namespace {

namespace scan = platform::scan;
using testing_support::ProgramFixture;

// Keys that reach the WIDTH field from the first cell of DEST: Tab to SETUP #, Tab to WIDTH.
void toWidth(ProgramFixture& fixture) {
    fixture.keys.type("\t\t");
}

TEST(PrinterParameters, TheStatusLineSaysHowToFinish) {
    ProgramFixture fixture;
    fixture.keys.scan(scan::F2);
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.status(), std::string(19, ' ') + "Change PRINTER Parameters, then Press F1");
    EXPECT_EQ(fixture.screen.cursorRow(), 6);
    EXPECT_EQ(fixture.screen.cursorColumn(), 54);
}

TEST(PrinterParameters, WidthAndLengthAreStoredAsOneByte) {
    struct Case {
        const char* typed;
        int stored;
    };
    // One byte holds 0 to 255, so 300 wraps to 300 - 256 = 44. Zero, blanks and a negative number
    // give 80, the width of the default block. Blanks between digits are skipped, other text ends
    // the number, and 2.6 is rounded to 3.
    for (const auto& c : {Case{"300", 44}, Case{"132", 132}, Case{"  0", 80}, Case{"   ", 80},
                          Case{" -5", 80}, Case{"8/ ", 8}, Case{"1 2", 12}, Case{"2.6", 3}}) {
        ProgramFixture fixture;
        fixture.keys.scan(scan::F2);
        toWidth(fixture);
        fixture.keys.type(c.typed).scan(scan::F1);
        EXPECT_FALSE(fixture.run());
        EXPECT_EQ(fixture.program->block.printerByte(3), c.stored) << c.typed;
        EXPECT_EQ(fixture.program->work.formsWidth, c.stored) << c.typed;
        EXPECT_EQ(std::stoi(fixture.text(7, 53, 3)), c.stored) << c.typed;
    }
}

TEST(PrinterParameters, DestinationIsUpperCasedAndOffsetLastsOnlyWhileTheProgramRuns) {
    ProgramFixture fixture;
    // End jumps to the offset, the last field, so the setup number, width and length are passed
    // over.
    fixture.keys.scan(scan::F2).type("com1:").scan(scan::End).type("  5").scan(scan::F10);
    EXPECT_FALSE(fixture.run());
    const auto& block = fixture.program->block;
    EXPECT_EQ(block.fileNames[session::names::PrinterDestination].str(), "COM1:");
    // The offset is checked in the work area, not in the block, so it is not part of what is
    // handed over.
    EXPECT_EQ(fixture.program->work.formsOffset, 5);
    EXPECT_EQ(fixture.text(8, 66, 3), "  5");
    EXPECT_EQ(block.printerByte(4), 66); // length untouched
}

TEST(PrinterParameters, EscapeDiscardsEveryEdit) {
    ProgramFixture fixture;
    fixture.start();
    // A copy, not a reference, or the comparison below would hold whatever the edit did.
    const auto before = fixture.program->block;
    fixture.keys.scan(scan::F2).type("LPT2:");
    toWidth(fixture);
    fixture.keys.type("132").escape();
    EXPECT_FALSE(fixture.runMenu());
    EXPECT_EQ(fixture.program->block, before);
    EXPECT_EQ(fixture.text(6, 54, 5), "LPT1:");
    EXPECT_EQ(fixture.text(7, 53, 3), " 80");
    EXPECT_EQ(fixture.status(), "");
}

TEST(PrinterParameters, TheSetupNumberInUseIsNotLoadedAgain) {
    // There is no setup table file here: a load would ask for the diskette.
    ProgramFixture fixture;
    fixture.keys.scan(scan::F2).type("\t1").scan(scan::F1);
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.status(), "");
    EXPECT_EQ(fixture.text(6, 70, 1), "1");
}

} // namespace
