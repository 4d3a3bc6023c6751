#include "platform/keys.hpp"
#include "startup/session_block.hpp"
#include "support/program_fixture.hpp"

#include <gtest/gtest.h>

namespace {

namespace scan = platform::scan;
namespace names = startup::names;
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

} // namespace
