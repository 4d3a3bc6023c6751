/*
 * Checks which records count as selected once the program has opened its NAME file, at start-up or
 * after F1 gave another name. Each test writes NAME files into the fixture's folder and, where
 * needed, queues keys; then the program runs until it asks for a key beyond the script, so run()
 * and runMenu() return false here. The results are read from the screen cells, the status line and
 * the program's selection. Files and keys must be in place before the run that uses them.
 */
#include "database/name_record.hpp"
#include "dbkit/database_writer.hpp"
#include "platform/keys.hpp"
#include "support/program_fixture.hpp"

#include <gtest/gtest.h>

namespace {

namespace scan = platform::scan;
using testing_support::ProgramFixture;

// Surnames repeat after 40 people, so person 41 shares one with person 1; sexes alternate,
// starting with M. Zero people gives a family without members.
dbkit::Family familyOf(int people) {
    dbkit::FamilyBuilder builder;
    for (int i = 0; i < people; ++i) {
        builder.add("Surname" + std::to_string(i % 40), "Given", i % 2 ? 'F' : 'M');
    }
    return builder.family();
}

// A failed ASSERT here returns only from this helper, so the calling test goes on with its failure
// already recorded.
void writeNameFile(const ProgramFixture& fixture, int people,
                   const std::string& name = "NAME.DAT") {
    dbkit::DatabaseFileNames names;
    names.name = name;
    ASSERT_TRUE(dbkit::writeDatabase(fixture.folder.path(), familyOf(people), {}, names));
}

// `count` is five characters wide with leading blanks, such as "    7", because it is compared
// with both number fields of row 10: the selected records and the total. Of the letters A, B and C
// only A may have element 5.
void expectFullFile(const ProgramFixture& fixture, const char* count) {
    EXPECT_EQ(fixture.text(10, 64, 5), count);
    EXPECT_EQ(fixture.text(10, 73, 5), count);
    EXPECT_EQ(fixture.elementAt(10, 38), 5); // A highlighted
    EXPECT_EQ(fixture.elementAt(10, 49), 1);
    EXPECT_EQ(fixture.elementAt(11, 38), 1);
}

void expectNoBase(const ProgramFixture& fixture) {
    EXPECT_EQ(fixture.program->selection.selectionBase, selection::Base::None);
    EXPECT_EQ(fixture.text(10, 64, 5), "    0");
    EXPECT_EQ(fixture.text(10, 73, 5), "    0");
    for (const auto& [row, column] : {std::pair{10, 38}, std::pair{10, 49}, std::pair{11, 38}}) {
        EXPECT_EQ(fixture.elementAt(row, column), 1);
    }
}

// F1 with the NAME field blanked and `name` typed, then F1 to accept.
void renameNameFile(ProgramFixture& fixture, const std::string& name) {
    fixture.keys.scan(scan::F1).scan(scan::CtrlEnd).type(name).scan(scan::F1);
}

TEST(SelectionAtStart, TheWholeNameFileIsSelected) {
    ProgramFixture fixture;
    writeNameFile(fixture, 1250);
    EXPECT_FALSE(fixture.run());
    expectFullFile(fixture, " 1250");
    const auto& selection = fixture.program->selection;
    EXPECT_EQ(selection.selectionBase, selection::Base::FullFile);
    EXPECT_EQ(selection.selectedCount, 1250);
    EXPECT_EQ(selection.lowMarkedId, 1);
    EXPECT_EQ(selection.highMarkedId, 1250);
    // One entry for each ID from 1 to 1250, plus entry 0 and an unmarked one after the last ID:
    // 1250 + 2 = 1252.
    EXPECT_EQ(selection.table.size(), 1252u);
    EXPECT_EQ(selection.table[1250], selection::mark::Selected);
    EXPECT_EQ(selection.table[1251], 0);
}

// Zero records still make a full file, with A highlighted, unlike a missing file, which leaves no
// base. The table keeps just its two extra entries.
TEST(SelectionAtStart, AnEmptyNameFileIsAnEmptyFullFile) {
    ProgramFixture fixture;
    writeNameFile(fixture, 0);
    EXPECT_FALSE(fixture.run());
    expectFullFile(fixture, "    0");
    EXPECT_EQ(fixture.program->selection.table.size(), 2u);
    EXPECT_EQ(fixture.program->selection.highMarkedId, 0);
}

TEST(SelectionAtStart, ANewNameFileIsSelectedWhole) {
    ProgramFixture fixture;
    writeNameFile(fixture, 1250);
    writeNameFile(fixture, 7, "SMALL.DAT");
    // Typed in lower case although the file is SMALL.DAT, so the name has to reach a
    // case-sensitive file system in upper case.
    renameNameFile(fixture, "small.dat");
    EXPECT_FALSE(fixture.run());
    expectFullFile(fixture, "    7");
}

// Each case runs twice. Without an answer the script ends while the message waits for a key, so it
// can still be read on the status line. With one, the blank must be used up and the 1250 records
// selected at start-up must be gone.
TEST(SelectionAtStart, AMissingOrInvalidNameFileLeavesNoBase) {
    struct Case {
        const char* typed;
        std::string message;
    };
    const Case cases[] = {
        {"GONE.DAT", std::string(24, ' ') + "Unable to open file GONE.DAT      ..."},
        {"LOWER.DAT", std::string(29, ' ') + "Invalid NAME File..."},
    };
    for (const auto& c : cases) {
        for (bool answered : {false, true}) {
            ProgramFixture fixture;
            writeNameFile(fixture, 1250);
            auto lowerCaseType = dbkit::encodeDatabase(familyOf(3)).image.value();
            // Only the letter case of the type is changed; the three records stay as encoded, so
            // the type alone makes the file invalid.
            lowerCaseType.name.setFileType('n');
            ASSERT_TRUE(lowerCaseType.name.write(fixture.folder / "LOWER.DAT"));
            renameNameFile(fixture, c.typed);
            if (answered) {
                fixture.keys.type(" ");
            }
            EXPECT_FALSE(fixture.run());
            if (answered) {
                EXPECT_EQ(fixture.keys.left(), 0u) << c.typed;
                expectNoBase(fixture);
            } else {
                EXPECT_EQ(fixture.status(), c.message) << c.typed;
            }
        }
    }
}

// A NAME file that cannot hold what its header says: silent at start-up, with nothing
// selected; named invalid once a key was pressed.
TEST(SelectionAtStart, ANameFileShorterThanItsHeaderSaysIsInvalid) {
    const auto write = [](const ProgramFixture& fixture, const char* file, bool cutHeader) {
        auto images = dbkit::encodeDatabase(familyOf(40)).image.value();
        if (cutHeader) {
            images.name.truncate(2);
        } else {
            // The header takes the room of one record, so four lengths keep the header and three
            // records.
            images.name.truncate(4 * database::name_layout::RecordLength); // 3 of the 40
        }
        ASSERT_TRUE(images.name.write(fixture.folder / file));
    };
    for (const bool cutHeader : {false, true}) {
        SCOPED_TRACE(cutHeader ? "header cut short" : "fewer records than counted");
        ProgramFixture atStart;
        write(atStart, "NAME.DAT", cutHeader);
        EXPECT_FALSE(atStart.run());
        expectNoBase(atStart);
        EXPECT_EQ(atStart.status(), "");

        ProgramFixture renamed;
        writeNameFile(renamed, 1250);
        write(renamed, "SHORT.DAT", cutHeader);
        renameNameFile(renamed, "SHORT.DAT");
        EXPECT_FALSE(renamed.run());
        EXPECT_EQ(renamed.status(), std::string(29, ' ') + "Invalid NAME File...");
    }
}

TEST(SelectionAtStart, F1WithTheSameNameDoesNotReopenTheFile) {
    ProgramFixture fixture;
    writeNameFile(fixture, 1250);
    // Start-up and menu run separately here, so that the file can be removed after it was read and
    // before F1 is handled.
    fixture.start();
    std::filesystem::remove(fixture.folder / "NAME.DAT"); // a reopen would now fail
    fixture.keys.scan(scan::F1).scan(scan::F1);
    EXPECT_FALSE(fixture.runMenu());
    expectFullFile(fixture, " 1250");
    EXPECT_EQ(fixture.status(), "");
}

} // namespace
