#include "dbkit/database_writer.hpp"
#include "dbkit/session_defaults.hpp"
#include "platform/keys.hpp"
#include "session/session_block.hpp"
#include "support/program_fixture.hpp"

#include <gtest/gtest.h>

namespace {

namespace scan = platform::scan;
namespace names = session::names;
using testing_support::ProgramFixture;

TEST(FileNames, TheStatusLineSaysHowToFinish) {
    ProgramFixture fixture;
    fixture.keys.scan(scan::F1);
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.status(), std::string(23, ' ') + "Change FILE Names, then Press F1");
    EXPECT_EQ(fixture.screen.cursorRow(), 6);
    EXPECT_EQ(fixture.screen.cursorColumn(), 19);
}

TEST(FileNames, AnyEndKeyButEscapeStoresTheNamesAsTyped) {
    ProgramFixture fixture;
    // Enter walks down the rows: NAME, ADDR, MISC, then INDX.
    fixture.keys.scan(scan::F1).enter().enter().enter().scan(scan::CtrlEnd).type("idx2.dat");
    fixture.keys.enter().enter().scan(scan::CtrlEnd).type("mine.wrk").scan(scan::F10);
    EXPECT_FALSE(fixture.run());
    const auto& fileNames = fixture.program->block.fileNames;
    EXPECT_EQ(fileNames[names::IndexFile].str(), "IDX2.DAT      ");
    EXPECT_EQ(fileNames[names::SelectWorkFile].str(), "MINE.WRK      ");
    EXPECT_EQ(fileNames[names::NameFile].str(), "NAME.DAT      ");
    EXPECT_EQ(fixture.text(9, 19, 14), "IDX2.DAT      ");
    EXPECT_EQ(fixture.status(), "");
}

TEST(FileNames, EscapeShowsTheStoredNamesAgain) {
    ProgramFixture fixture;
    fixture.keys.scan(scan::F1).type("OTHER.DAT").escape();
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.program->block.fileNames[names::NameFile].str(), "NAME.DAT      ");
    EXPECT_EQ(fixture.text(6, 19, 14), "NAME.DAT      ");
}

TEST(FileNames, ANameWiderThanItsFieldSurvivesAnAcceptedEditThatLeftIt) {
    auto block = dbkit::defaultSessionBlock();
    block.fileNames[names::NameFile] = platform::FixedText::of("FAMILY/NAMEFILE.DAT ");
    block.fileNames[names::PrinterDestination] = platform::FixedText::of("/dev/usb/lp0");
    ProgramFixture fixture(block);
    fixture.keys.scan(scan::F1).scan(scan::F1).scan(scan::F2).scan(scan::F1);
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.program->block.fileNames[names::NameFile].str(), "FAMILY/NAMEFILE.DAT ");
    EXPECT_EQ(fixture.program->block.fileNames[names::PrinterDestination].str(), "/dev/usb/lp0");
    EXPECT_EQ(fixture.status(), "");
    EXPECT_EQ(fixture.text(6, 19, 14), "FAMILY/NAMEFIL");
}

TEST(FileNames, ChangingAnotherNameKeepsTheSelection) {
    ProgramFixture fixture;
    dbkit::FamilyBuilder family;
    family.add("Smith", "Ann", 'F');
    family.add("Smith", "Bob", 'M');
    ASSERT_TRUE(dbkit::writeDatabase(fixture.folder.path(), family.family()));
    fixture.start();
    std::filesystem::remove(fixture.folder / "NAME.DAT"); // a reopen would now fail
    // While F1's editor waits, its label is highlighted.
    fixture.keys.scan(scan::F1);
    EXPECT_FALSE(fixture.runMenu());
    EXPECT_EQ(fixture.elementAt(14, 8), 6);
    fixture.keys.scan(scan::F1).enter().enter().enter().type("X").scan(scan::F10);
    EXPECT_FALSE(fixture.runMenu());
    EXPECT_EQ(fixture.program->block.fileNames[names::IndexFile].str(), "XNDEX.DAT     ");
    EXPECT_EQ(fixture.program->selection.selectionBase, selection::Base::FullFile);
    EXPECT_EQ(fixture.text(10, 64, 5), "    2");
    EXPECT_EQ(fixture.status(), "");
}

} // namespace
