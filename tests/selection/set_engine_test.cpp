// The set operations and the SELECT work file save as engine functions, with no console.
#include "database/name_file.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/select_writer.hpp"
#include "selection/rule_with.hpp"
#include "selection/selection_base.hpp"
#include "selection/selection_sets.hpp"
#include "support/database_folder.hpp"
#include "support/file_text.hpp"
#include "support/read_only_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using selection::SelectionRule;
using selection::SetOperation;
using selection::SetOutcome;

using testing_support::fileBytes;

// Gives the engine functions an open database, a state, rules and options, with no program or
// screen around them. The tests write files under the folder and pass the engine the bare name,
// such as SET.WRK, for the same file.
struct SetEngine : ::testing::Test, testing_support::DatabaseFolder {
    // A NAME file of `people`, open, and a table of its size with the marks given.
    void startWith(int people, const std::vector<std::int16_t>& marks) {
        dbkit::FamilyBuilder builder;
        for (int i = 0; i < people; ++i) {
            builder.add("SURNAME", "Given", i % 2 ? 'F' : 'M');
        }
        ASSERT_TRUE(dbkit::writeDatabase(folder.path(), builder.family()));
        // Has to be open before the table is made, because the size of the table comes from the
        // count read here.
        ASSERT_TRUE(database::openNameFile(block.fileNames[session::names::NameFile], db));
        state.recreate(db.individualCount);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            // Marks go to ids from 1 on; individuals beyond the list keep 0. The counts are not
            // worked out, so a test that needs them sets them itself.
            state.table[i + 1] = marks[i];
        }
    }

    selection::SelectionState state;
    selection::RuleSet rules;
    selection::SecondaryOptions secondaryOptions;
    platform::RealSaveSystem saves;
};

TEST_F(SetEngine, ASavedSetIsTheFileLayoutsBytesAndLoadsBackWhole) {
    // Individuals 1 and 4 get mark 1 and individual 3 gets mark 8; the other 147 have none. The
    // counts and the range set below follow from that.
    startWith(150, {1, 0, 8, 1});
    state.selectedCount = 2;
    state.secondaryCount = 1;
    state.baseLetterCode = 1;
    state.lowMarkedId = 1;
    state.highMarkedId = 4;
    // Cleared so that the save has to set it.
    state.resultsSaved = false;
    rules[1] = selection_testing::ruleWith([](SelectionRule& r) { r.surname = "~SMITH"; });
    rules.ruleCount = 1;
    secondaryOptions.bits = selection::secondary::Spouse;

    std::vector<std::string> steps;
    // The callback gets the text of each step without the time, so the steps can be compared with
    // no clock.
    const auto saved =
        selection::saveSelectionSet("SET.WRK", db, state, rules, secondaryOptions, saves,
                                    [&](int, const std::string& lead) { steps.push_back(lead); });
    ASSERT_TRUE(saved);
    EXPECT_TRUE(state.resultsSaved);
    dbkit::SelectSpec expected;
    expected.rules = {rules[1]};
    expected.marks.assign(150, 0);
    expected.marks[0] = expected.marks[3] = 1;
    expected.marks[2] = 8;
    expected.selectedCount = 2;
    expected.secondaryCount = 1;
    expected.secondaryOptions = 8;
    expected.lowMarkedId = 1;
    expected.highMarkedId = 4;
    EXPECT_EQ(fileBytes(folder / "SET.WRK"), dbkit::encodeSelectFile(expected).bytes());
    // 150 marks take two set records, of 100 and 50, and each is reported once it is written.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "Creating SELECT Work File at ", "Writing Selection Rules at ",
                         "Writing Selection Set at ", "Selection set # 1 written at ",
                         "Selection set # 2 written at "}));

    // Fresh objects, so whatever they hold after the load came from the file.
    selection::SelectionState loaded;
    selection::RuleSet loadedRules;
    selection::SecondaryOptions loadedOptions;
    // The set has to be opened first: combineSelectionSet gets only the database, and reads the
    // work file open in it.
    ASSERT_TRUE(selection::openSelectFile(db, "SET.WRK"));
    ASSERT_TRUE(
        selection::combineSelectionSet(db, SetOperation::Load, loaded, loadedRules, loadedOptions)
            .done());
    EXPECT_EQ(loaded.table, state.table);
    EXPECT_EQ(loaded.selectedCount, 2);
    EXPECT_EQ(loaded.secondaryCount, 1);
    EXPECT_EQ(loaded.highMarkedId, 4);
    EXPECT_EQ(loadedRules.ruleCount, 1);
    EXPECT_EQ(loadedRules[1].surname.view(), rules[1].surname.view());
    EXPECT_EQ(loadedOptions, secondaryOptions);
}

TEST_F(SetEngine, AndAndExcludeCombineWithTheStoredMarks) {
    startWith(4, {1, 1, 4, 0});
    dbkit::SelectSpec stored;
    stored.marks = {1, 0, 4, 1};
    ASSERT_TRUE(dbkit::encodeSelectFile(stored).write(folder / "SET.WRK"));
    ASSERT_TRUE(selection::openSelectFile(db, "SET.WRK"));

    // A copy, so that Exclude below starts from the same marks and not from the result of this
    // one.
    auto anded = state;
    ASSERT_TRUE(
        selection::combineSelectionSet(db, SetOperation::And, anded, rules, secondaryOptions)
            .done());
    // By individual: 1 and 1 give 1, 1 and 0 give 0, 4 and 4 give 4, 0 and 1 give 0. The first and
    // last entries are the table's spare ends.
    EXPECT_EQ(anded.table, (std::vector<std::int16_t>{0, 1, 0, 4, 0, 0}));
    EXPECT_EQ(anded.selectedCount, 1);
    EXPECT_EQ(anded.secondaryCount, 1);

    // The work file is still open and is not opened again, so a combination must read it from the
    // start each time.
    auto excluded = state;
    ASSERT_TRUE(
        selection::combineSelectionSet(db, SetOperation::Exclude, excluded, rules, secondaryOptions)
            .done());
    // Only individual 2 is marked in the table and not in the set. Individual 4 is in the set
    // alone, which adds nothing.
    EXPECT_EQ(excluded.table, (std::vector<std::int16_t>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(excluded.selectedCount, 1);
}

TEST_F(SetEngine, ASetThatDoesNotFitOrIsNoSetChangesNothing) {
    startWith(4, {1, 0, 0, 1});
    state.selectedCount = 2;
    const auto before = state;
    dbkit::SelectSpec otherSize;
    // Three marks against a NAME file of four, so the set is well formed but does not fit.
    otherSize.marks = {1, 1, 1};
    ASSERT_TRUE(dbkit::encodeSelectFile(otherSize).write(folder / "SET.WRK"));
    ASSERT_TRUE(selection::openSelectFile(db, "SET.WRK"));
    const auto unmatched =
        selection::combineSelectionSet(db, SetOperation::Merge, state, rules, secondaryOptions);
    EXPECT_EQ(unmatched.outcome, SetOutcome::Unmatched);
    EXPECT_EQ(unmatched.message, "Unmatched NAME & Select Work Files...");
    EXPECT_EQ(state.table, before.table);
    // The next file is opened in the same place in the database, so the first one is closed before
    // that.
    db.files.work.close();

    // 101 bytes are the length of one record, so there is enough for a header, but its contents
    // are not those of a set.
    std::ofstream(folder / "JUNK.WRK", std::ios::binary) << std::string(101, 'x');
    ASSERT_TRUE(selection::openSelectFile(db, "JUNK.WRK"));
    const auto invalid =
        selection::combineSelectionSet(db, SetOperation::Load, state, rules, secondaryOptions);
    EXPECT_EQ(invalid.outcome, SetOutcome::Invalid);
    EXPECT_EQ(invalid.message, "Invalid SELECT Work File...");
    EXPECT_EQ(state.table, before.table);
    EXPECT_EQ(state.selectedCount, 2);
}

TEST_F(SetEngine, AFailedSaveLeavesTheResultsUnsavedAndTheOldFileWhole) {
    startWith(4, {1, 0, 0, 0});
    state.resultsSaved = false;
    std::ofstream(folder / "OLD.WRK", std::ios::binary) << "old";
    // Declared outside the block, so the result can be checked after the folder object is gone.
    platform::SaveResult saved;
    {
        testing_support::ReadOnlyFolder readOnly(folder.path());
        // A save writes a new file beside the old one before it takes its place, and a read-only
        // folder refuses that file.
        saved = selection::saveSelectionSet("OLD.WRK", db, state, rules, secondaryOptions, saves);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.reason.empty());
    EXPECT_FALSE(state.resultsSaved);
    EXPECT_EQ(fileBytes(folder / "OLD.WRK"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

TEST_F(SetEngine, ABaseTableIsBuiltForTheBaseChosen) {
    startWith(3, {});
    // The table starts without marks, so the three 1s below come from the base alone.
    const auto full =
        selection::fillBaseTable(db, selection::Base::FullFile, state, rules, secondaryOptions);
    EXPECT_TRUE(full.done());
    EXPECT_EQ(state.selectionBase, selection::Base::FullFile);
    EXPECT_EQ(state.selectedCount, 3);
    EXPECT_EQ(state.table, (std::vector<std::int16_t>{0, 1, 1, 1, 0}));

    // A SELECT work file that is not one: the base in force stays, over an empty table.
    std::ofstream(folder / "JUNK.WRK", std::ios::binary) << std::string(101, 'x');
    ASSERT_TRUE(selection::openSelectFile(db, "JUNK.WRK"));
    // A Load through combineSelectionSet leaves the table as it was when the set is invalid. Here
    // the table is emptied for the new base first, so the count drops to 0 while the base stays
    // FullFile.
    const auto fromSet =
        selection::fillBaseTable(db, selection::Base::SelectFile, state, rules, secondaryOptions);
    EXPECT_EQ(fromSet.outcome, SetOutcome::Invalid);
    EXPECT_EQ(state.selectionBase, selection::Base::FullFile);
    EXPECT_EQ(state.selectedCount, 0);
}

} // namespace
