/*
 * Checks the printer setup table from both sides: dbkit writes the records and the startup reader
 * takes them apart again. One case goes through a file on disk, the other looks at the bytes of a
 * single record in memory, so a change to the layout on either side shows up here.
 */
#include "dbkit/setup_table.hpp"
#include "platform/record_file.hpp"
#include "startup/printer_setup_record.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

using startup::SetupTableRecord;

// The file holds six records; the three setups are records 3 to 5 and the empty entry is record 6.
TEST(SetupTable, StandardTableHasThreeSetupsAndOneEmptyEntry) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(dbkit::writeSetupTable(dir / "P.TBL", dbkit::standardSetupEntries(), error));
    platform::RecordFile file;
    ASSERT_TRUE(file.open(dir / "P.TBL", startup::setup_record::Length));
    ASSERT_EQ(file.recordCount(), 6);
    struct Expected {
        long record;
        int width;
        int length;
        std::string firstSequence;
        std::string lineEnd;
    };
    for (const auto& e :
         {Expected{3, 80, 66, "\x1B@\x1BP", "\r\n"}, Expected{4, 132, 66, "\x1B@\x1BP", "\r\n"},
          Expected{5, 132, 88, "\x1B@\x0F", "\r\n"}}) {
        const auto bytes = file.read(e.record);
        const SetupTableRecord setup(bytes);
        EXPECT_TRUE(setup.initialised()) << e.record;
        EXPECT_EQ(setup.formsWidth(), e.width) << e.record;
        EXPECT_EQ(setup.formsLength(), e.length) << e.record;
        EXPECT_EQ(setup.controlSequence(1), e.firstSequence) << e.record;
        EXPECT_EQ(setup.controlSequence(3), e.lineEnd) << e.record;
        EXPECT_EQ(setup.controlSequence(5).size(), 6u) << e.record; // taken whole, fill and all
    }
    EXPECT_FALSE(SetupTableRecord(file.read(6)).initialised());
}

TEST(SetupTable, SequencesEndAtA255OrFillTheirSlot) {
    struct Case {
        std::string sequence;
        std::string stored; // the 10 bytes of slot 1
    };
    const Case cases[] = {
        {"", std::string("\xFF", 1) + std::string(9, '\0')},
        {"\x1B@", std::string("\x1B@\xFF", 3) + std::string(7, '\0')},
        {"0123456789", "0123456789"},   // exactly the slot: no end marker
        {"0123456789AB", "0123456789"}, // too long: cut
    };
    for (const auto& c : cases) {
        // Index 0 of the entry's sequences is what the reader calls control sequence 1.
        dbkit::SetupEntry entry;
        entry.sequences[0] = c.sequence;
        const auto record = dbkit::setupRecord(entry);
        ASSERT_EQ(record.size(), 80u);
        // Slot 1 takes bytes 11 to 20 of the record, counted from 0.
        EXPECT_EQ(std::string(record.begin() + 11, record.begin() + 21), c.stored) << c.sequence;
        // The reader stops before the 255. For a full slot, find gives npos and substr keeps all
        // ten bytes, so "0123456789AB" is read back as "0123456789".
        EXPECT_EQ(SetupTableRecord(record).controlSequence(1),
                  c.stored.substr(0, c.stored.find('\xFF')))
            << c.sequence;
    }
    EXPECT_EQ(dbkit::setupRecord(std::nullopt), std::vector<std::uint8_t>(80, 0));
}

} // namespace
