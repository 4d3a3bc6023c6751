/*
 * Drives the F3 selection command with scripted keys and checks the screen, the selection state
 * and the count of tones. A test writes the data files it needs, queues its keys and then runs the
 * program, which takes the keys in the order queued. Most tests let run do the start-up; those
 * that change the NAME file after start-up call start, alter the folder and go on with runMenu.
 * The base tests compare the letter highlighted, the counts shown and the state behind them, since
 * a failed base puts some of these back and leaves others changed.
 */
#include "dbkit/database_writer.hpp"
#include "dbkit/work_writer.hpp"
#include "platform/keys.hpp"
#include "support/main_screen_picture.hpp"
#include "support/program_fixture.hpp"
#include "support/screen_picture.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace scan = platform::scan;
using selection::Base;
using testing_support::ProgramFixture;

// Tests compare this with the whole status text, so the leading spaces count as part of the match.
const std::string CommandPrompt =
    "         Select   1) Choose BASE    2) Change RULEs   3) Apply RULEs";
const std::string BasePrompt =
    "         Select   A) Full File   B) Select File   C) Relative WRK File";

// Sexes alternate, beginning with M, and a count of 0 writes a file with nobody in it. The ASSERT
// ends only this helper, not the test that called it.
void writeNameFile(const ProgramFixture& fixture, int people) {
    dbkit::FamilyBuilder builder;
    for (int i = 0; i < people; ++i) {
        builder.add("KELL", "Given", i % 2 ? 'F' : 'M');
    }
    ASSERT_TRUE(dbkit::writeDatabase(fixture.folder.path(), builder.family()));
}

// Overwrites nothing but RELATION.WRK; the ids in the lists are not checked against the NAME file
// here, so a test can list someone who is not in it.
void writeWorkFile(const ProgramFixture& fixture, std::vector<dbkit::WorkList> lists) {
    dbkit::WorkSpec spec;
    spec.rootId = 3;
    spec.lists = std::move(lists);
    ASSERT_TRUE(dbkit::writeWorkFile(fixture.folder / "RELATION.WRK", spec));
}

// The element of the base letters A, B and C.
std::vector<int> letterElements(const ProgramFixture& fixture) {
    // The order A, B, C matters: the vectors below are compared by position. B stands to the right
    // of A on row 10, C under A on row 11.
    return {fixture.elementAt(10, 38), fixture.elementAt(10, 49), fixture.elementAt(11, 38)};
}
// 5 is the element of a highlighted letter and 1 that of a normal one, so {5, 1, 1} is A lit with
// B and C normal.
const std::vector<int> AHighlighted{5, 1, 1};
const std::vector<int> CHighlighted{1, 1, 5};

// The selected and the file counts as the main screen shows them.
std::pair<std::string, std::string> counts(const ProgramFixture& fixture) {
    // Both fields are five columns wide and right-aligned, so 250 reads as two blanks and 250.
    return {fixture.text(10, 64, 5), fixture.text(10, 73, 5)};
}

TEST(SelectCommand, ThePromptTakesOneTwoOrThreeAndRefusesTheRest) {
    ProgramFixture fixture;
    // F3 opens the prompt; then 4, x, 0, F1 and Enter are each refused with one tone, which makes
    // the 5 expected below.
    fixture.keys.scan(scan::F3).type("4x0").scan(scan::F1).type("\r");
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.status(), CommandPrompt);
    EXPECT_EQ(fixture.tone.count(), 5u);
    EXPECT_FALSE(fixture.screen.cursorVisible());
}

TEST(SelectCommand, LeavingShowsOptionPageOneAndTheFooterAgain) {
    // Escape at the command prompt, at the base prompt, and after the rule editor.
    const std::vector<platform::Key> ways[] = {
        {platform::Key::character(27)},
        {platform::Key::character('1'), platform::Key::character(27)},
        {platform::Key::character('2'), platform::Key::scanCode(scan::F1),
         platform::Key::character(27)},
    };
    // Each way gets a fixture of its own, so what one leaves on the screen cannot help the next
    // one pass.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.size());
        ProgramFixture fixture;
        fixture.keys.scan(scan::F3);
        for (const auto key : way) {
            fixture.keys.press(key);
        }
        EXPECT_FALSE(fixture.run());
        for (int row = 12; row <= 24; ++row) {
            // Screen rows count from 1 and the picture's array from 0, hence row - 1.
            EXPECT_EQ(testing_support::pictureRow(fixture.screen, row),
                      testing_support::MainScreenWithoutData[row - 1])
                << "row " << row;
        }
        EXPECT_EQ(fixture.status(), "");
        EXPECT_EQ(fixture.elementAt(16, 8), 1); // the F3 label is normal again
        EXPECT_EQ(fixture.program->options.optionPage, 1);
        // No key left over shows that the Escape was taken, and that the command did not end
        // before it.
        EXPECT_EQ(fixture.keys.left(), 0u);
    }
}

TEST(SelectCommand, BaseASelectsTheWholeNameFile) {
    struct Case {
        int people;
        const char* shown;
    };
    // The NAME file has 7 people at start-up and is rewritten with another number afterwards. A
    // count of 250 or 0 can therefore only come from reading the file again when A is chosen.
    for (const auto& c : {Case{250, "  250"}, Case{0, "    0"}}) {
        ProgramFixture fixture;
        writeNameFile(fixture, 7);
        fixture.start();
        writeNameFile(fixture, c.people);
        // Start-up has already chosen base A, so the base is cleared to make the command itself
        // set it.
        fixture.program->selection.selectionBase = Base::None;
        fixture.keys.scan(scan::F3).type("1a");
        EXPECT_FALSE(fixture.runMenu());
        const auto& state = fixture.program->selection;
        EXPECT_EQ(counts(fixture), std::pair(std::string(c.shown), std::string(c.shown)));
        EXPECT_EQ(letterElements(fixture), AHighlighted);
        EXPECT_EQ(state.selectionBase, Base::FullFile);
        EXPECT_EQ(state.baseLetterCode, 1);
        EXPECT_EQ(state.selectedCount + state.secondaryCount, state.individualCount);
        // The table has one entry before the first individual and one after the last: 250 people
        // give 252 entries, and none give 2.
        EXPECT_EQ(state.table.size(), static_cast<std::size_t>(c.people + 2));
        EXPECT_EQ(state.lowMarkedId, 1);
        // With nobody in the file the range is 1 to 0, low above high, which is how an empty range
        // looks.
        EXPECT_EQ(state.highMarkedId, c.people);
        EXPECT_EQ(fixture.status(), CommandPrompt);
    }
}

TEST(SelectCommand, TheBasePromptRefusesOtherKeys) {
    ProgramFixture fixture;
    writeNameFile(fixture, 5);
    // The first 1 opens the base prompt. There d, the second 1 and F2 are refused, for three
    // tones, and A stays lit from start-up.
    fixture.keys.scan(scan::F3).type("1d1").scan(scan::F2);
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.status(), BasePrompt);
    EXPECT_EQ(fixture.tone.count(), 3u);
    EXPECT_EQ(letterElements(fixture), AHighlighted);
}

TEST(SelectCommand, BaseCMarksEachListedIndividualOnce) {
    ProgramFixture fixture;
    writeNameFile(fixture, 9);
    // 3 is listed twice, in two lists; 40 is no individual of this NAME file.
    writeWorkFile(fixture, {{0, {{3}, {6, 7}}}, {-1, {{2, 40}, {3}}}});
    fixture.keys.scan(scan::F3).type("1c");
    EXPECT_FALSE(fixture.run());
    const auto& state = fixture.program->selection;
    EXPECT_EQ(state.selectionBase, Base::RelationshipFile);
    // The distinct ids listed are 2, 3, 6, 7 and 40. Without 40 there are four, and the second 3
    // adds nothing.
    EXPECT_EQ(state.selectedCount, 4);
    EXPECT_EQ(counts(fixture), std::pair(std::string("    4"), std::string("    9")));
    EXPECT_EQ(letterElements(fixture), CHighlighted);
    // Ids 0 to 10 cover the whole table of 9 + 2 entries, so a mark written at either spare end
    // would show.
    for (int id = 0; id <= 10; ++id) {
        const bool listed = id == 2 || id == 3 || id == 6 || id == 7;
        EXPECT_EQ(state.table[static_cast<std::size_t>(id)], listed ? 1 : 0) << id;
    }
    EXPECT_EQ(state.lowMarkedId, 2);
    EXPECT_EQ(state.highMarkedId, 7);
    EXPECT_EQ(fixture.status(), CommandPrompt);
}

TEST(SelectCommand, AMissingWorkFileRevertsTheLetterAndLeavesTheCountsAtZero) {
    ProgramFixture waiting;
    writeNameFile(waiting, 9);
    // No key follows the c, so the run stops with the message still up and C still lit. The second
    // fixture adds a space, which acknowledges the message and brings the old letter back.
    waiting.keys.scan(scan::F3).type("1c");
    EXPECT_FALSE(waiting.run());
    EXPECT_EQ(waiting.status(), std::string(24, ' ') + "Unable to open file RELATION.WRK  ...");
    EXPECT_EQ(letterElements(waiting), CHighlighted);

    ProgramFixture fixture;
    writeNameFile(fixture, 9);
    fixture.keys.scan(scan::F3).type("1c ");
    EXPECT_FALSE(fixture.run());
    const auto& state = fixture.program->selection;
    EXPECT_EQ(fixture.status(), BasePrompt);
    EXPECT_EQ(letterElements(fixture), AHighlighted);
    EXPECT_EQ(counts(fixture), std::pair(std::string("    0"), std::string("    9")));
    EXPECT_EQ(state.selectionBase, Base::FullFile);
    // The base goes back to FullFile, but the letter code keeps the last choice, 3 for C.
    EXPECT_EQ(state.baseLetterCode, 3);
    EXPECT_EQ(state.selectedCount, 0);
    EXPECT_EQ(state.table, std::vector<std::int16_t>(11, 0));
}

TEST(SelectCommand, AMissingNameFileRevertsTheLetterAndKeepsTheTable) {
    ProgramFixture fixture;
    writeNameFile(fixture, 9);
    // Start-up has to read the NAME file before it is removed; otherwise there would be no base A
    // and no count of 9 to go back to.
    fixture.start();
    std::filesystem::remove(fixture.folder / "NAME.DAT");
    fixture.keys.scan(scan::F3).type("1c ");
    EXPECT_FALSE(fixture.runMenu());
    const auto& state = fixture.program->selection;
    EXPECT_EQ(fixture.status(), BasePrompt);
    EXPECT_EQ(letterElements(fixture), AHighlighted);
    EXPECT_EQ(state.selectionBase, Base::FullFile);
    // A missing work file leaves the count at 0, but here the NAME file fails first, before the
    // table is touched, so all 9 stay selected.
    EXPECT_EQ(state.selectedCount, 9);
    EXPECT_EQ(counts(fixture), std::pair(std::string("    9"), std::string("    9")));
}

TEST(SelectCommand, AFailedFirstBaseLeavesNoneShown) {
    ProgramFixture fixture; // no NAME file: no base at start-up
    fixture.keys.scan(scan::F3).type("1a ");
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.program->selection.selectionBase, Base::None);
    EXPECT_EQ(fixture.program->selection.baseLetterCode, 1);
    // No base was in force before the A, so reverting leaves all three letters normal.
    EXPECT_EQ(letterElements(fixture), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(fixture.status(), BasePrompt);
}

TEST(SelectCommand, TheRuleScreenShowsRuleOneOnEveryEntry) {
    ProgramFixture fixture;
    // Three tabs lead to the surname field and PgDn to rule 2. F1 leaves the editor while rule 2
    // is showing, Escape leaves the command, and the second F3 must show rule 1 again.
    fixture.keys.scan(scan::F3).type("2").type("\t\t\tSMITH").scan(scan::PgDn);
    fixture.keys.type("\t\t\tJONES").scan(scan::F1).escape().scan(scan::F3);
    EXPECT_FALSE(fixture.run());
    EXPECT_EQ(fixture.text(13, 43, 22), "Selection RULE #1 of 2");
    EXPECT_EQ(fixture.text(15, 52, 5), "SMITH");
    EXPECT_EQ(fixture.status(), CommandPrompt);
}

} // namespace
