/*
 * Tests the loading of a printer setup from PRINTER.TBL, mostly through the F2 edit and at the end
 * by calling loadSetupRecord directly. The table built here is written to the fixture's folder, a
 * SETUP # is typed, and the block must then hold that entry's forms size and control sequences.
 * Where no entry can be loaded, the block must stay as it was. The waits are tested by letting the
 * script end at the message, the answers by scripting one more key.
 */
#include "dbkit/session_defaults.hpp"
#include "dbkit/setup_table.hpp"
#include "platform/keys.hpp"
#include "session/session_block.hpp"
#include "startup/printer_setup_record.hpp"
#include "startup/printer_setup_table.hpp"
#include "support/program_fixture.hpp"

#include <gtest/gtest.h>

namespace {

namespace scan = platform::scan;
using dbkit::SetupEntry;
using testing_support::ProgramFixture;

const std::string TenBytes = "\x1B@\x1Bx1\x1BP\x12\x0F";

std::vector<std::optional<SetupEntry>> table() {
    // Entry i belongs to SETUP # i + 1. All nine begin as not initialised, and those for 4 to 8
    // stay so.
    std::vector<std::optional<SetupEntry>> entries(9);
    entries[0] = SetupEntry{0, 80, 66, {"\x1B@", "", "", "", ""}};
    // The first number, 7, ends up in printer byte 2 and differs from the SETUP # in byte 1, so
    // the two cannot be mixed up unnoticed. The last sequence is split in two literals because E
    // is a hex digit: "\x1BE" would be read as a single escape.
    entries[1] = SetupEntry{7,
                            132,
                            88,
                            {TenBytes, "\x1BM", "\r\n", "\f",
                             "\x1B"
                             "E"}};
    entries[2] = SetupEntry{2, 137, 70, {"\x1B\x0F", "", "", "", ""}};
    // SETUP # 4 is not initialised.
    entries[8] = SetupEntry{9, 99, 77, {"", "", "", "", ""}};
    return entries;
}

void writeTable(const ProgramFixture& fixture,
                const std::vector<std::optional<SetupEntry>>& entries = table()) {
    std::string error;
    // A fatal assertion leaves only the function it stands in, which must return void. The test
    // that called this helper goes on.
    ASSERT_TRUE(dbkit::writeSetupTable(fixture.folder / "PRINTER.TBL", entries, error)) << error;
}

// F2, then the SETUP # and what follows it in the edit, then F1.
void chooseSetup(ProgramFixture& fixture, char setup, std::string_view afterSetup = "") {
    // The setup number is a single cell, so typing it moves the cursor on to WIDTH, and what
    // follows the number lands there.
    fixture.keys.scan(scan::F2).type("\t").type(std::string(1, setup)).type(afterSetup);
    fixture.keys.scan(scan::F1);
}

TEST(PrinterSetupTable, ANewSetupBringsItsFormsSizeAndControlSequences) {
    ProgramFixture fixture;
    writeTable(fixture);
    chooseSetup(fixture, '2');
    EXPECT_FALSE(fixture.run());
    const auto& block = fixture.program->block;
    EXPECT_EQ(block.printerByte(1), 2);
    EXPECT_EQ(block.printerByte(2), 7);
    EXPECT_EQ(block.printerByte(3), 132);
    EXPECT_EQ(block.printerByte(4), 88);
    EXPECT_EQ(block.printerSettings[1].str(), TenBytes); // ten bytes, no end marker: whole
    // Nothing after the two bytes comes back here, while the fifth sequence below keeps the 0xFF
    // and three zeros behind its two bytes, six in all.
    EXPECT_EQ(block.printerSettings[2].str(), "\x1BM");
    EXPECT_EQ(block.printerSettings[3].str(), "\r\n");
    EXPECT_EQ(block.printerSettings[4].str(), "\f");
    // The fifth is taken whole, fill included.
    EXPECT_EQ(block.printerSettings[5].str(), std::string("\x1B"
                                                          "E\xFF\0\0\0",
                                                          6));
    EXPECT_EQ(fixture.text(6, 70, 1), "2");
    EXPECT_EQ(fixture.text(7, 53, 3), "132");
    EXPECT_EQ(fixture.text(7, 66, 3), " 88");
}

TEST(PrinterSetupTable, AWidthTypedInTheSameEditWinsOverTheTable) {
    ProgramFixture fixture;
    writeTable(fixture);
    // The table gives this setup a width of 137 and a length of 70. Only the width is typed over,
    // so the length still comes from the table.
    chooseSetup(fixture, '3', "100");
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.program->block.printerByte(1), 3);
    EXPECT_EQ(fixture.program->block.printerByte(3), 100);
    EXPECT_EQ(fixture.program->block.printerByte(4), 70);
    EXPECT_EQ(fixture.program->block.printerSettings[1].str(), "\x1B\x0F");
}

TEST(PrinterSetupTable, TheLastSetupNumberReadsRecordEleven) {
    ProgramFixture fixture;
    writeTable(fixture);
    // Two records stand before the entries, so SETUP # n is in record n + 2, and 9 is in record
    // 11.
    chooseSetup(fixture, '9');
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.program->block.printerByte(3), 99);
    EXPECT_EQ(fixture.program->block.printerByte(4), 77);
}

TEST(PrinterSetupTable, AnEntryNotInitialisedChangesNothing) {
    struct Case {
        const char* what;
        std::vector<std::optional<SetupEntry>> entries;
        char setup;
    };
    // A table of four records ends before SETUP # 3.
    const auto full = table();
    // Two leading records and two entries make the four; SETUP # 3 would be record 5.
    const std::vector<std::optional<SetupEntry>> fourRecords(full.begin(), full.begin() + 2);
    for (const auto& c : {Case{"empty entry", full, '4'}, Case{"past the end", fourRecords, '3'}}) {
        // This script ends at the message, so its text can be read; the second fixture below
        // answers it with a key.
        ProgramFixture waiting;
        writeTable(waiting, c.entries);
        chooseSetup(waiting, c.setup);
        EXPECT_FALSE(waiting.run());
        EXPECT_EQ(waiting.status(), std::string(17, ' ') + "Table for SETUP " + c.setup +
                                        "  has not been initialized...")
            << c.what;

        ProgramFixture answered;
        writeTable(answered, c.entries);
        answered.start();
        const auto before = answered.program->block;
        chooseSetup(answered, c.setup);
        // Any key clears the message, and the old setup number must then be back on the screen as
        // well as in the block.
        answered.keys.type("x");
        EXPECT_FALSE(answered.runMenu());
        EXPECT_EQ(answered.program->block, before) << c.what;
        EXPECT_EQ(answered.text(6, 70, 1), "1") << c.what;
        EXPECT_EQ(answered.status(), "") << c.what;
    }
}

TEST(PrinterSetupTable, AMissingTableAsksForTheDisketteUntilEscape) {
    ProgramFixture waiting;
    // No table has been written to this folder, so opening it fails.
    chooseSetup(waiting, '2');
    EXPECT_FALSE(waiting.run());
    EXPECT_EQ(waiting.status(),
              std::string(12, ' ') + "Place diskette with PRINTER.TBL    in default drive...");

    ProgramFixture givenUp;
    givenUp.start();
    const auto before = givenUp.program->block;
    chooseSetup(givenUp, '2');
    givenUp.keys.type(" ").escape(); // a retry, then giving up
    EXPECT_FALSE(givenUp.runMenu());
    // Both keys were used by the prompt, so the blank did lead to a second wait.
    EXPECT_EQ(givenUp.keys.left(), 0u);
    EXPECT_EQ(givenUp.program->block, before);
    EXPECT_EQ(givenUp.text(6, 70, 1), "1");
    EXPECT_EQ(givenUp.status(), "");
    // Trying to open the table must not create an empty one, which a retry would then find.
    EXPECT_FALSE(std::filesystem::exists(givenUp.folder / "PRINTER.TBL"));
}

TEST(PrinterSetupTable, ASetupNumberOfZeroOrBlankLoadsNothing) {
    for (const char* typed : {"0", " "}) {
        ProgramFixture fixture;
        writeTable(fixture);
        // The table is there and readable, so the unchanged number 1 comes from the typed value
        // and not from a failed load.
        chooseSetup(fixture, typed[0]);
        EXPECT_FALSE(fixture.run());
        EXPECT_EQ(fixture.status(), "") << '[' << typed << ']';
        EXPECT_EQ(fixture.program->block.printerByte(1), 1) << '[' << typed << ']';
        EXPECT_EQ(fixture.text(6, 70, 1), "1") << '[' << typed << ']';
    }
}

TEST(PrinterSetupTable, ASetupNumberOfMoreThanOneDigitShowsBlankAndLoadsNothing) {
    auto block = dbkit::defaultSessionBlock();
    // The field has one cell and cannot show 12. It stays blank, and accepting the edit untouched
    // must not store that blank over the number.
    block.setPrinterByte(1, 12);
    ProgramFixture fixture(block);
    writeTable(fixture);
    fixture.keys.scan(scan::F2).scan(scan::F1);
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.text(6, 70, 1), " ");
    EXPECT_EQ(fixture.program->block.printerByte(1), 12);
    EXPECT_EQ(fixture.status(), "");
}

TEST(PrinterSetupTable, AnOpenTableLoadsItsRecordsWithoutAConsole) {
    // The two leading records are zeros here, since only their length matters for finding the
    // entries behind them.
    std::vector<std::uint8_t> bytes(2 * startup::setup_record::Length, 0);
    for (const auto& entry : table()) {
        const auto record = dbkit::setupRecord(entry);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    platform::RecordFile memory;
    ASSERT_TRUE(memory.openInMemory(bytes, startup::setup_record::Length));
    auto block = dbkit::defaultSessionBlock();
    const auto before = block;
    // SETUP # 4 has a record that is not initialised, while 10 would be record 12 of a file with
    // 11. Both give the same result, and the block is compared before the successful load changes
    // it.
    EXPECT_EQ(startup::loadSetupRecord(memory, 4, block), startup::SetupLoad::NotInitialised);
    EXPECT_EQ(startup::loadSetupRecord(memory, 10, block), startup::SetupLoad::NotInitialised);
    EXPECT_EQ(block, before);
    EXPECT_EQ(startup::loadSetupRecord(memory, 2, block), startup::SetupLoad::Loaded);
    EXPECT_EQ(block.printerByte(1), 2);
    EXPECT_EQ(block.printerByte(3), 132);
    EXPECT_EQ(block.printerSettings[1].str(), TenBytes);

    // A file that was never opened gives its own result, so a caller can tell it from an entry
    // that is not initialised.
    platform::RecordFile closed;
    EXPECT_EQ(startup::loadSetupRecord(closed, 1, block), startup::SetupLoad::Unreadable);
}

} // namespace
