/*
 * Runs the F6 selection set command on real files in a test folder and checks SELECT.WRK, the
 * selection table, the rules and the status messages. The fixture starts the program on a NAME
 * file; a test then sets up the table or writes a set, and passes the keys to runF6, which hands
 * the command a context with the fixture's own clock. That clock records the messages as they are
 * shown. The tests of failing saves point `saves` at a system that fails or kills at a chosen
 * call. Base B, which starts from the same file, is reached through the F3 menu instead.
 */
#include "dbkit/database_writer.hpp"
#include "dbkit/select_writer.hpp"
#include "screens/selection/selection_set_command.hpp"
#include "selection/select_work_file.hpp"
#include "support/file_text.hpp"
#include "support/program_fixture.hpp"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using selection::SelectionRule;
using testing_support::ProgramFixture;

// Must agree with the hour, minute and second that StatusTrailClock returns, since the expected
// messages end with it.
constexpr char Time[] = "09:30:00";

// A text of blanks alone comes out empty: the first erase removes everything, and in the second
// npos + 1 wraps to 0.
std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A clock that notes the status line each time it is asked: every timed message asks for the
// time just before it is shown, so the notes, with the last status line, are the messages in
// the order they were shown (but for a timed message that an untimed one replaced).
class StatusTrailClock final : public platform::Clock {
  public:
    // Keeps a reference, so the screen must outlive the clock.
    explicit StatusTrailClock(const platform::ScreenBuffer& screen) : screen_(screen) {}
    platform::LocalDateTime now() const override {
        // The status line is row 25. It is read before the new message is drawn, so the note holds
        // the message before it.
        notes.push_back(trimmed(screen_.text(25, 1, 80)));
        return {2026, 12, 22, 9, 30, 0};
    }
    // Mutable because now() is const in the interface, yet has to add a note.
    mutable std::vector<std::string> notes;

  private:
    const platform::ScreenBuffer& screen_;
};

// Fails the save's system call number `failAt` (counted from 0) with "No space left".
class FailingSaveSystem final : public platform::RealSaveSystem {
  public:
    // A failAt of -1 matches no call, which turns the class into a plain counter of calls.
    explicit FailingSaveSystem(int failAt) : failAt_(failAt) {}
    int open(const char* path, int flags, std::uint32_t mode) override {
        // A failing step returns before the real call, so the disk stays as the earlier steps left
        // it.
        return step() ? -1 : RealSaveSystem::open(path, flags, mode);
    }
    long write(int fd, const std::uint8_t* data, std::size_t size) override {
        return step() ? -1 : RealSaveSystem::write(fd, data, size);
    }
    int fsync(int fd) override { return step() ? -1 : RealSaveSystem::fsync(fd); }
    int rename(const char* from, const char* to) override {
        if (step()) {
            return -1;
        }
        // Tells the test whether the save got as far as putting its new file in place of the old
        // one.
        renamed = true;
        return RealSaveSystem::rename(from, to);
    }
    int calls = 0;
    bool renamed = false;

  private:
    bool step() {
        // Compares first and counts after, and counts the failing call too. With failAt 2, calls 0
        // and 1 go through and the third fails.
        if (calls++ == failAt_) {
            errno = ENOSPC;
            return true;
        }
        return false;
    }
    int failAt_;
};

// Kills its own process just before the rename, when the new file is written whole beside
// the old one.
class KillingSaveSystem final : public platform::RealSaveSystem {
  public:
    // SIGKILL cannot be caught, so no destructor or cleanup of the save gets to run. The return
    // only satisfies the compiler.
    int rename(const char*, const char*) override {
        ::kill(::getpid(), SIGKILL);
        return -1;
    }
};

using testing_support::fileBytes;

SelectionRule surnameRule(std::string_view surname, std::string_view birthPlace = "") {
    SelectionRule rule;
    rule.surname = surname;
    rule.bplace = birthPlace;
    rule.lowbirth = {1850, 101};
    rule.statusCodes = selection::status::MarriedYes;
    // The mask has to come last: it is worked out by comparing the rule with an empty one, and a
    // field set after it would not be counted.
    rule.fieldMask = selection::fieldMaskOf(rule, SelectionRule{});
    return rule;
}

// Holds one started program and the parts F6 needs around it. startWith has to run before the
// command does, because the context refers to the program's own database, selection and rules. The
// helpers work on those same objects, so what a test changes through f.program is what the next
// run sees.
class SelectionSets : public ::testing::Test {
  protected:
    // A NAME file of `people`, started up with everyone selected (base A).
    void startWith(int people, database::FileStamp stamp = dbkit::DefaultStamp) {
        dbkit::FamilyBuilder builder;
        for (int i = 0; i < people; ++i) {
            builder.add("Surname" + std::to_string(i % 9), "Given", i % 2 ? 'F' : 'M');
        }
        dbkit::WriteOptions options;
        options.stamp = stamp;
        ASSERT_TRUE(dbkit::writeDatabase(f.folder.path(), builder.family(), options));
        f.start();
    }

    // Uses the fixture's clock and secondary options, not the program's, so that messages are
    // noted and a test can read the options back.
    selection::SelectionSetContext context() {
        return {f.program->console, clock,           f.program->database, f.program->selection,
                f.program->rules,   secondaryOptions};
    }
    // F6 with the keys given, as the main menu runs it.
    void runF6(std::string_view keys) {
        // A save needs just its digit, while a load or a combination ends in a message that waits,
        // so those tests add a space. A key too few ends in KeyScriptExhausted, a key too many
        // fails the check below.
        f.keys.type(keys);
        auto c = context();
        selection::runSelectionSetCommand(c, *saves);
        EXPECT_EQ(f.keys.left(), 0u);
    }
    // F6 with the keys given, until it waits for a key past them: the status line then holds
    // what the key would acknowledge.
    void runF6UntilItWaits(std::string_view keys) {
        f.keys.type(keys);
        auto c = context();
        EXPECT_THROW(selection::runSelectionSetCommand(c, *saves),
                     testing_support::KeyScriptExhausted);
        // The exception leaves the command halfway, so the files are closed here before the next
        // run opens them.
        f.program->files.closeAll();
    }
    std::vector<std::string> messages() const {
        auto shown = clock.notes;
        // The clock sees a message only when the next timed one is due, so the last one has to be
        // taken from the screen.
        shown.push_back(trimmed(f.status()));
        return shown;
    }
    fs::path selectFile() const { return f.folder.path() / "SELECT.WRK"; }
    void writeSet(const dbkit::SelectSpec& spec) {
        ASSERT_TRUE(dbkit::encodeSelectFile(spec).write(selectFile()));
    }
    // Marks a table of the NAME file's size by hand, as a rule application would.
    void markTable(std::vector<std::int16_t> marks) {
        auto& state = f.program->selection;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            // Ids count from 1, so marks[0] goes to table[1]. The counts are left as they were; a
            // test that checks them relies on the command to recount.
            state.table[i + 1] = marks[i];
        }
    }

    // Has to stay above the clock, which is built from f.screen; members are constructed in the
    // order declared.
    ProgramFixture f;
    StatusTrailClock clock{f.screen};
    selection::SecondaryOptions secondaryOptions;
    platform::RealSaveSystem realSaves;
    // A pointer, so a test can put another save system in place. That one must live until the run
    // is over.
    platform::SaveSystem* saves = &realSaves;
};

TEST_F(SelectionSets, ASaveWritesHeaderRulesAndSetRecordsAsTheLayoutGives) {
    startWith(250);
    auto& state = f.program->selection;
    std::vector<std::uint8_t> marks(250, 0);
    for (int id = 1; id <= 250; ++id) {
        // The test for 3 comes first, so 15, divisible by both, gets mark 1 and not 8.
        marks[id - 1] = static_cast<std::uint8_t>(id % 3 == 0 ? 1 : id % 5 == 0 ? 8 : 0);
        state.table[id] = marks[id - 1];
    }
    state.selectedCount = 83;
    state.secondaryCount = 33;
    state.baseLetterCode = 3;
    state.lowMarkedId = 3;
    state.highMarkedId = 249;
    state.resultsSaved = false;
    // Two options at once: 8 | 2 is 10, the value expected in the header.
    secondaryOptions.bits = 8 | 2;
    auto& rules = f.program->rules;
    rules[1] = surnameRule("SMITH", "Springfield, Massachus");
    rules[2] = surnameRule("~JONES");
    rules.ruleCount = 2;

    runF6("1");

    dbkit::SelectSpec expected;
    // Rules count from 1 in memory; the spec's list starts with the first of them.
    expected.rules = {rules[1], rules[2]};
    expected.marks = marks;
    expected.selectedCount = 83;
    expected.secondaryCount = 33;
    expected.baseLetterCode = 3;
    expected.secondaryOptions = 10;
    expected.lowMarkedId = 3;
    expected.highMarkedId = 249;
    const auto bytes = fileBytes(selectFile());
    // The whole file is compared with the image that the test library encodes on its own, so a
    // field written in the wrong place fails here even if a load would read it back.
    EXPECT_EQ(bytes, dbkit::encodeSelectFile(expected).bytes());
    // Six records of 101 bytes: the header, two rules and three set records, which hold 100, 100
    // and 50 marks.
    EXPECT_EQ(bytes.size(), 6u * 101);
    EXPECT_TRUE(state.resultsSaved);
    const std::string t = Time;
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Enter:  1)Save  2)Load  3)Merge  4)AND  5)Exclude",
                              "Creating SELECT Work File at " + t,
                              "Writing Selection Rules at " + t,
                              "Writing Selection Set at " + t,
                              "Selection set # 1 written at " + t,
                              "Selection set # 2 written at " + t,
                              "Selection set # 3 written at " + t,
                          }));
}

TEST_F(SelectionSets, ALoadTakesTheSavedTableCountsAndRulesAndNamesEachSetRecord) {
    startWith(250);
    dbkit::SelectSpec spec;
    spec.rules = {surnameRule("SMITH", "Springfield, Massachus"), surnameRule("^^~SMITH")};
    spec.marks.assign(250, 0);
    // marks[0] belongs to individual 1 and marks[249] to individual 250, so both ends of the set
    // are checked, the second in the third set record.
    spec.marks[0] = 1;
    spec.marks[249] = 2;
    spec.selectedCount = 1;
    spec.secondaryCount = 1;
    spec.baseLetterCode = 3;
    spec.secondaryOptions = 2;
    spec.lowMarkedId = 1;
    spec.highMarkedId = 250;
    writeSet(spec);
    // Cleared first, so that the true expected below can only come from the load.
    f.program->selection.resultsSaved = false;

    runF6("2 ");

    const auto& state = f.program->selection;
    EXPECT_EQ(state.table[1], 1);
    EXPECT_EQ(state.table[2], 0);
    EXPECT_EQ(state.table[250], 2);
    EXPECT_EQ(state.selectedCount, 1);
    EXPECT_EQ(state.secondaryCount, 1);
    EXPECT_EQ(state.baseLetterCode, 3);
    EXPECT_EQ(state.highMarkedId, 250);
    EXPECT_EQ(secondaryOptions.bits, 2);
    EXPECT_TRUE(state.resultsSaved);
    const auto& rules = f.program->rules;
    EXPECT_EQ(rules.ruleCount, 2);
    // The field is 15 characters wide; the 8 typed are followed by 7 blanks.
    EXPECT_EQ(rules[2].surname.view(), "^^~SMITH       ");
    // Only 20 of the 22 characters typed travel in the file.
    EXPECT_EQ(rules[1].bplace.view().substr(0, 22), "Springfield, Massach  ");
    // The count shown adds both kinds: 1 selected and 1 secondary make 2.
    EXPECT_EQ(f.text(10, 64, 5), "    2");
    const std::string t = Time;
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Enter:  1)Save  2)Load  3)Merge  4)AND  5)Exclude",
                              "Loading Select Work File at " + t,
                              "Loading Select Rules at " + t,
                              "Loading Selection Set at " + t,
                              "Selection Set # 1 Loaded at " + t,
                              "Selection Set # 2 Loaded at " + t,
                              "Selection table has 1 selected and 1 secondary entries...",
                          }));
}

// Each case sets only individual 1; the other two are the same throughout. An entry with bit 1
// counts as selected, whatever else it has, and one with only other bits as secondary. For the
// first case, 2 merged with 1 gives 3, individual 2 stays 1 and individual 3 stays 4: two selected
// and one secondary.
TEST_F(SelectionSets, MergeAndAndExcludeCombineEachMarkAndRecountTheTable) {
    struct Case {
        const char* key;
        std::int16_t mark;
        std::uint8_t stored;
        std::int16_t combined;
        std::int16_t selected;
        std::int16_t secondary;
    };
    // Individuals 2 and 3 hold marks 1 and 4 and are stored as 1 and 0.
    const std::vector<Case> cases{
        {"3", 2, 1, 3, 2, 1},                          // Merge unites
        {"3", 0, 0xC1, 1, 2, 1},                       // bits above 32 are not marks
        {"4", 3, 2, 2, 1, 1},                          // AND keeps what both have
        {"4", 1, 0, 0, 1, 0},    {"5", 2, 0, 1, 2, 0}, // Exclude leaves plain selections only
        {"5", 1, 1, 0, 1, 0},
    };
    startWith(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": mark " + std::to_string(c.mark) + " with " +
                     std::to_string(c.stored));
        auto& state = f.program->selection;
        // Builds the table afresh, so the result of the case before does not carry over.
        state.recreate(3);
        markTable({c.mark, 1, 4});
        dbkit::SelectSpec spec;
        // Exclude turns a mark into 1 where the set has none, and into 0 where it has one: with
        // mark 2 against 0, the table 2, 1, 4 becomes 1, 0, 1, which is two selected.
        spec.marks = {c.stored, 1, 0};
        writeSet(spec);
        runF6(std::string(c.key) + " ");
        EXPECT_EQ(state.table[1], c.combined);
        EXPECT_EQ(state.selectedCount, c.selected);
        EXPECT_EQ(state.secondaryCount, c.secondary);
    }
}

TEST_F(SelectionSets, MergeWithNoTableIsALoadWordsIncluded) {
    startWith(3);
    // Takes the table away that start-up made, so there is nothing to merge with.
    f.program->selection.recreate(0);
    dbkit::SelectSpec spec;
    spec.marks = {1, 0, 1};
    spec.selectedCount = 2;
    writeSet(spec);
    runF6("3 ");
    const auto shown = messages();
    EXPECT_EQ(shown[1], "Loading Select Work File at 09:30:00");
    // shown[0] is the prompt. The set has no rules, so no message about loading rules comes
    // between these two.
    EXPECT_EQ(shown[2], "Loading Selection Set at 09:30:00");
    EXPECT_EQ(f.program->selection.selectedCount, 2);
    // The load made a table for the three individuals again, after recreate(0) had set it to none.
    EXPECT_EQ(f.program->selection.individualCount, 3);
}

TEST_F(SelectionSets, ASetOfNoRulesKeepsTheRulesInMemoryAndExcludeNeverTakesRules) {
    startWith(3);
    auto& rules = f.program->rules;
    rules[1] = surnameRule("KEPT");
    rules.ruleCount = 1;
    dbkit::SelectSpec spec;
    spec.marks = {1, 1, 1};
    writeSet(spec);
    runF6("2 ");
    EXPECT_EQ(rules.ruleCount, 1);
    EXPECT_EQ(rules[1].surname.view(), "KEPT           ");

    // Now the set does carry rules, two against the one in memory, so taking either its count or
    // its first rule would show.
    spec.rules = {surnameRule("OTHER"), surnameRule("THIRD")};
    writeSet(spec);
    runF6("5 ");
    EXPECT_EQ(rules.ruleCount, 1);
    EXPECT_EQ(rules[1].surname.view(), "KEPT           ");
}

TEST_F(SelectionSets, ASetOfAnotherNameFileCombinesWithNothing) {
    startWith(4);
    struct Case {
        const char* what;
        int setSize;
        database::FileStamp stamp;
        std::int16_t tableSize;
    };
    // Each case breaks one match. The NAME file has 4 people: in the first the set has only 3, in
    // the second the stamp differs, and in the third set and file agree but the table was made for
    // 3.
    const std::vector<Case> cases{
        {"the NAME file gained one individual", 3, dbkit::DefaultStamp, 4},
        {"another stamp", 4, {1, 2, 3, 4, 5, 6}, 4},
        {"a table built before the NAME file changed", 4, dbkit::DefaultStamp, 3},
    };
    for (const auto& c : cases) {
        dbkit::SelectSpec spec;
        spec.stamp = c.stamp;
        spec.marks.assign(static_cast<std::size_t>(c.setSize), 2);
        writeSet(spec);
        // A load makes a table of its own, so only the others need the table to fit.
        const bool tableAlone = c.tableSize != 4;
        for (const char* key : {"2", "3", "4", "5"}) {
            if (tableAlone && std::string(key) == "2") {
                continue;
            }
            SCOPED_TRACE(std::string(c.what) + ", key " + key);
            auto& state = f.program->selection;
            state.recreate(c.tableSize);
            // Every entry is marked, so the count must equal the table's size, and a combination
            // that went ahead would change the table, as the set holds marks of 2.
            state.selectAll();
            const auto before = state.table;
            runF6(std::string(key) + " ");
            EXPECT_EQ(f.text(25, 21, 37), "Unmatched NAME & Select Work Files...");
            EXPECT_EQ(state.table, before);
            EXPECT_EQ(state.selectedCount, c.tableSize);
        }
    }
}

TEST_F(SelectionSets, BaseBStartsFromTheSavedSetAndShowsItsFirstRule) {
    startWith(5);
    dbkit::SelectSpec spec;
    spec.rules = {surnameRule("MILLER"), surnameRule("SMYTHE")};
    spec.marks = {1, 0, 2, 1, 0};
    spec.selectedCount = 2;
    spec.secondaryCount = 1;
    spec.baseLetterCode = 3;
    writeSet(spec);
    // F3 opens the command, 1 the base prompt and b chooses the set; the space acknowledges the
    // closing message of the load.
    f.keys.scan(platform::scan::F3).type("1b ");
    EXPECT_FALSE(f.runMenu());
    const auto& state = f.program->selection;
    EXPECT_EQ(state.selectionBase, selection::Base::SelectFile);
    EXPECT_EQ(state.baseLetterCode, 3); // as the set was saved
    // 2 selected and 1 secondary, of the 5 in the NAME file.
    EXPECT_EQ(f.text(10, 64, 5), "    3");
    EXPECT_EQ(f.text(10, 73, 5), "    5");
    EXPECT_EQ(f.elementAt(10, 49), 5); // B highlighted
    EXPECT_EQ(f.program->rules.ruleCount, 2);
    EXPECT_EQ(f.program->rules.currentRule, 1);
    EXPECT_NE(f.row(15).find("MILLER"), std::string::npos) << f.row(15);
}

TEST_F(SelectionSets, TheSetPromptTakesOneToFiveAndEscape) {
    startWith(3);
    // 9 and x are refused with a tone each. Escape then ends the command, so no file is made.
    runF6(std::string("9x") + char(27));
    EXPECT_EQ(f.tone.count(), 2u);
    EXPECT_FALSE(fs::exists(selectFile()));
    // Queued ahead of the 1 that runF6 types: F1 is refused with the third tone, and the 1 then
    // saves. The tone count runs on from the first run.
    f.keys.scan(platform::scan::F1);
    runF6("1");
    EXPECT_EQ(f.tone.count(), 3u);
    EXPECT_TRUE(fs::exists(selectFile()));
}

TEST_F(SelectionSets, ANameFileOfNoIndividualsOpensNoSelectFile) {
    startWith(0);
    // runF6 also checks that the 1 was taken, so the command does read the key before it gives up.
    runF6("1");
    EXPECT_EQ(clock.notes.size(), 0u); // no save began
    EXPECT_FALSE(fs::exists(selectFile()));
}

TEST_F(SelectionSets, ASaveOfNoRulesWritesHeaderAndMarksOnly) {
    startWith(3);
    runF6("1");
    // One header record and one set record: three marks still take a whole record of 101 bytes.
    EXPECT_EQ(fileBytes(selectFile()).size(), 2u * 101);
    for (const auto& shown : messages()) {
        EXPECT_EQ(shown.find("Rules"), std::string::npos) << shown;
    }
}

TEST_F(SelectionSets, ALoadedIdTooLowForItsFieldIsShownAndKeptAsTheLowestItHolds) {
    startWith(3);
    auto rule = surnameRule("SMITH");
    // Both ids are below -9999, the lowest number that fits in five columns with its sign, so both
    // come back as -9999.
    rule.lowid = -20000;
    rule.hiid = -32768;
    dbkit::SelectSpec spec;
    spec.rules = {rule};
    spec.marks = {1, 1, 1};
    writeSet(spec);
    runF6("2 ");
    f.keys.scan(platform::scan::F3).type("2").scan(platform::scan::F1);
    EXPECT_FALSE(f.runMenu());
    EXPECT_EQ(f.text(14, 44, 5), "-9999");
    // The field takes columns 44 to 48, so column 49 is the first cell beyond it.
    EXPECT_NE(f.elementAt(14, 49), 9); // nothing spills into the next cell
    EXPECT_EQ(f.program->rules[1].lowid, -9999);
    EXPECT_EQ(f.program->rules[1].hiid, -9999);
}

TEST_F(SelectionSets, BaseBOnAFileNeverSavedRevertsTheLetterWithAnEmptyTable) {
    startWith(5);
    // No set has been written, so opening B finds an empty file. The space acknowledges the
    // message, after which A is in force again.
    f.keys.scan(platform::scan::F3).type("1b ");
    EXPECT_FALSE(f.runMenu());
    EXPECT_TRUE(fs::exists(selectFile())); // the open made it
    const auto& state = f.program->selection;
    EXPECT_EQ(state.selectionBase, selection::Base::FullFile);
    EXPECT_EQ(f.elementAt(10, 38), 5);
    // The table was emptied for the new base before the set was read, so the count is 0 although A
    // is lit again.
    EXPECT_EQ(f.text(10, 64, 5), "    0");
    EXPECT_EQ(state.selectedCount, 0);
}

TEST_F(SelectionSets, ADamagedSetIsInvalidAndChangesNothing) {
    namespace h = selection::select_layout::header;
    startWith(250);
    dbkit::SelectSpec spec;
    spec.rules = {surnameRule("SMITH"), surnameRule("JONES")};
    spec.marks.assign(250, 2);
    // The sound file has six records: the header, two rules and three set records for 250 marks.
    const auto good = dbkit::encodeSelectFile(spec);
    struct Damage {
        std::string what;
        std::function<void(dbkit::FileImage&)> apply;
    };
    // Record 1 is the header, where most of the damage is done. The last case leaves five whole
    // records and 49 bytes of the sixth, which needs 50 for marks 201 to 250.
    std::vector<Damage> damages{
        {"no type letter", [](auto& image) { image.setFileType(0); }},
        {"version 0", [](auto& image) { image.setByte(1, h::FileVersionAt, 0); }},
        {"version 255", [](auto& image) { image.setByte(1, h::FileVersionAt, 255); }},
        {"rule count 255", [](auto& image) { image.setByte(1, h::RuleCount, 255); }},
        {"rule count 10", [](auto& image) { image.setByte(1, h::RuleCount, 10); }},
        {"set size -1", [](auto& image) { image.setInt16(1, h::SetSize, -1); }},
        {"set size 32767", [](auto& image) { image.setInt16(1, h::SetSize, 32767); }},
        {"one mark short", [](auto& image) { image.truncate(5 * 101 + 49); }},
    };
    // Cuts the file at every record boundary short of the full six, from an empty file to one that
    // lacks only its last set record.
    for (long records = 0; records <= 5; ++records) {
        damages.push_back({"cut to " + std::to_string(records) + " records",
                           [records](auto& image) { image.truncate(records * 101); }});
    }
    for (const auto& damage : damages) {
        for (const char* key : {"2", "3", "4", "5"}) {
            SCOPED_TRACE(damage.what + ", key " + key);
            // Works on a copy, so that damages do not add up from one turn to the next.
            auto image = good;
            damage.apply(image);
            ASSERT_TRUE(image.write(selectFile()));
            auto& state = f.program->selection;
            state.recreate(250);
            state.selectAll();
            auto& rules = f.program->rules;
            // With no rules in memory, even one rule taken from the damaged set would show in the
            // count.
            rules = {};
            const auto before = state.table;
            runF6(std::string(key) + " ");
            EXPECT_EQ(f.text(25, 27, 27), "Invalid SELECT Work File...");
            EXPECT_EQ(state.table, before);
            EXPECT_EQ(state.selectedCount, 250);
            EXPECT_EQ(rules.ruleCount, 0);
        }
    }
}

TEST_F(SelectionSets, ASaveThatFailsAtAnyStepKeepsTheEarlierSetWhole) {
    startWith(250);
    dbkit::SelectSpec earlier;
    earlier.marks.assign(250, 1);
    // A first run that fails nowhere counts the system calls of a save, so the loop below covers
    // each of them, however many the save makes.
    FailingSaveSystem counting(-1);
    saves = &counting;
    runF6("1");
    const int steps = counting.calls;
    // Guards the loop: with no calls counted it would run no turn and the test would pass without
    // checking anything.
    ASSERT_GT(steps, 3);
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("failing step " + std::to_string(step));
        // Puts the earlier set back each time, since a turn that fails after the rename leaves the
        // new file in place.
        writeSet(earlier);
        const auto before = fileBytes(selectFile());
        FailingSaveSystem failing(step);
        saves = &failing;
        f.program->selection.resultsSaved = false;
        // The failure message waits for a key that is not in the script, so the run stops with the
        // message on the screen.
        runF6UntilItWaits("1");
        EXPECT_EQ(f.text(25, 25, 37), "Unable to open file SELECT.WRK    ...");
        EXPECT_FALSE(f.program->selection.resultsSaved);
        // Only a failure to flush the folder comes after the new file is in place.
        if (!failing.renamed) {
            EXPECT_EQ(fileBytes(selectFile()), before);
        }
        // A temporary file left behind by the failed save would make this five.
        EXPECT_EQ(std::distance(fs::directory_iterator(f.folder.path()), fs::directory_iterator()),
                  4); // NAME, ADDRESS, MISC and SELECT files only
    }
}

TEST_F(SelectionSets, ASaveKilledBeforeItsFileIsInPlaceLeavesTheEarlierSetWhole) {
    startWith(2000);
    dbkit::SelectSpec earlier;
    earlier.marks.assign(2000, 1);
    writeSet(earlier);
    const auto before = fileBytes(selectFile());
    // The child works on a copy of the memory, so its death leaves the parent's fixture as it was.
    // Only the folder is shared, and that is what the test looks at.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KillingSaveSystem killing;
        saves = &killing;
        f.keys.type("1");
        auto c = context();
        selection::runSelectionSetCommand(c, *saves);
        ::_exit(0); // not reached: the save kills its process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by a signal proves that the save reached its rename. A save that ended in any other
    // way would reach _exit(0) and fail here.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(fileBytes(selectFile()), before);
}

} // namespace

namespace {

// The SELECT file made by F6's open replaces a link that leads nowhere, as every save does;
// a link to a file that is there is written through.
TEST_F(SelectionSets, ALinkThatLeadsNowhereIsReplacedAndALinkToAFileWrittenThrough) {
    startWith(3);
    const auto elsewhere = f.folder / "elsewhere";
    fs::create_directory(elsewhere);
    // Key 1 saves and key 2 loads. Both open SELECT.WRK first, and so both meet the link.
    for (const char* keys : {"1", "2"}) {
        SCOPED_TRACE(keys);
        fs::remove(selectFile());
        // The folder exists but the file `new` in it does not, so following the link would create
        // it there.
        fs::create_symlink(elsewhere / "new", selectFile());
        if (keys == std::string("1")) {
            runF6(keys);
            EXPECT_GT(fs::file_size(selectFile()), 0u);
        } else {
            // The open has just made an empty file, so the load finds no set in it and its message
            // waits.
            runF6UntilItWaits(keys);
            EXPECT_EQ(trimmed(f.status()), "Invalid SELECT Work File...");
            EXPECT_EQ(fs::file_size(selectFile()), 0u);
        }
        // The name must now be a plain file of its own, and the place the link pointed to must
        // still be empty.
        EXPECT_FALSE(fs::is_symlink(selectFile()));
        EXPECT_FALSE(fs::exists(elsewhere / "new"));
    }

    fs::remove(selectFile());
    // The stream is a temporary: it is closed, and the text written out, at the end of this
    // statement.
    std::ofstream(elsewhere / "kept") << "an earlier set";
    fs::create_symlink(elsewhere / "kept", selectFile());
    runF6("1");
    EXPECT_TRUE(fs::is_symlink(selectFile()));
    // The link is still there and the file behind it has grown, so the save went through the link
    // to its target.
    EXPECT_GT(fs::file_size(elsewhere / "kept"), std::string("an earlier set").size());
}

} // namespace
