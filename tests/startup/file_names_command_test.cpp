/*
 * Drives the F1 edit of the file names through scripted keys and checks the stored block, the
 * screen and the status line. A run gives false when the script is used up, whether the program
 * then waits at the menu or inside an edit, so a test can stop halfway and look at the screen.
 * Later tests write a small database first, to see what an accepted edit does to the open files
 * and the selection.
 */
#include "dbkit/database_writer.hpp"
#include "dbkit/session_defaults.hpp"
#include "platform/keys.hpp"
#include "session/session_block.hpp"
#include "support/program_fixture.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace scan = platform::scan;
namespace names = session::names;
using testing_support::ProgramFixture;

TEST(FileNames, TheStatusLineSaysHowToFinish) {
    ProgramFixture fixture;
    // The script ends with the edit still open, so its status line and cursor can be seen.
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
    // Ctrl-End clears the field first because typing overwrites: "idx2.dat" over "INDEX.DAT" would
    // otherwise leave the last T standing. Two more Enters lead on to the select work file, and
    // F10 accepts.
    fixture.keys.enter().enter().scan(scan::CtrlEnd).type("mine.wrk").scan(scan::F10);
    EXPECT_FALSE(fixture.run());
    const auto& fileNames = fixture.program->block.fileNames;
    // Names are stored in upper case and filled with blanks to the 14 cells of the field: eight
    // characters and six blanks here.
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
    // Twenty characters, of which the field shows the first 14. Storing what the field shows would
    // cut the name to "FAMILY/NAMEFIL".
    block.fileNames[names::NameFile] = platform::FixedText::of("FAMILY/NAMEFILE.DAT ");
    block.fileNames[names::PrinterDestination] = platform::FixedText::of("/dev/usb/lp0");
    ProgramFixture fixture(block);
    // Opens and accepts both edits, F1 for the file names and F2 for the printer, without typing
    // into either.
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
    // Both people are still selected, although NAME.DAT is gone: the files were not opened again
    // for a change to another name.
    EXPECT_EQ(fixture.program->selection.selectionBase, selection::Base::FullFile);
    EXPECT_EQ(fixture.text(10, 64, 5), "    2");
    EXPECT_EQ(fixture.status(), "");
}

} // namespace

namespace {

// Returns the names in a folder, sorted because the iterator gives no set order, so that two
// listings can be compared directly.
std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A control character typed into a name (DEL is typable) or left there by a damaged block
// names no file: opening it fails as for a missing file, and no file of that name is made.
TEST(FileNames, ANameHoldingAControlCharacterCannotBeOpenedAndIsNeverCreated) {
    const std::string unable = std::string(24, ' ') + "Unable to open file ";
    {
        ProgramFixture fixture;
        dbkit::FamilyBuilder family;
        family.add("Smith", "Ann", 'F');
        ASSERT_TRUE(dbkit::writeDatabase(fixture.folder.path(), family.family()));
        // A file of exactly this name exists, so the open can fail only because the name itself is
        // refused.
        std::ofstream(fixture.folder / "N\x7F.DAT") << "a file the name must not reach";
        fixture.start();
        fixture.keys.scan(scan::F1).scan(scan::CtrlEnd).type("n\x7F.dat").scan(scan::F1);
        EXPECT_FALSE(fixture.runMenu());
        EXPECT_EQ(fixture.program->block.fileNames[names::NameFile].str(), "N\x7F.DAT        ");
        EXPECT_EQ(fixture.status(), unable + "N\x7F.DAT        ...");
        // The changed name made the program open its files again, and the failure leaves nothing
        // selected.
        EXPECT_EQ(fixture.program->selection.selectionBase, selection::Base::None);
    }
    for (const char* name : {"S\x1B\r\n.WRK", "SEL\x01.WRK", "\x09SELECT.WRK"}) {
        auto block = dbkit::defaultSessionBlock();
        block.fileNames[names::SelectWorkFile] = platform::FixedText::of(name);
        ProgramFixture fixture(block);
        dbkit::FamilyBuilder family;
        family.add("Smith", "Ann", 'F');
        ASSERT_TRUE(dbkit::writeDatabase(fixture.folder.path(), family.family()));
        fixture.start();
        // Taken after the start, so that files made while starting do not count as a change.
        const auto before = entriesOf(fixture.folder.path());
        fixture.keys.scan(scan::F6).type("1");
        EXPECT_FALSE(fixture.runMenu());
        // The message repeats the name with its control characters as stored, which shows that the
        // work file was the one refused.
        EXPECT_EQ(fixture.status(), unable + block.fileNames[names::SelectWorkFile].str() + "...");
        EXPECT_EQ(entriesOf(fixture.folder.path()), before);
    }
}

} // namespace
