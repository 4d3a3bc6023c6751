/*
 * Runs selection rules over small generated databases and checks the marks, counts and marked ID
 * range they leave. The fixture writes a family to a temporary folder, sets a base selection,
 * rules and keys, and calls the screen command, which changes the fixture's selection state in
 * place; screens saved at each wait show what the user saw. A derived fixture opens the files
 * itself and calls the pass engine, which returns its result instead. The files must be written
 * before the full-file base is chosen, and since choosing it closes them again, the engine's files
 * are opened after that.
 */
#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/misc_layout.hpp"
#include "database/name_file.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/session_defaults.hpp"
#include "platform/bytes.hpp"
#include "screens/selection/apply_rules.hpp"
#include "selection/rule_match.hpp"
#include "selection/rule_pass.hpp"
#include "selection/rule_with.hpp"
#include "support/fixed_clock.hpp"
#include "support/recording_tone.hpp"
#include "support/scripted_keys.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using selection::Base;
using selection::SecondaryOptions;
using selection::SelectionRule;
namespace mark = selection::mark;
namespace secondary = selection::secondary;

// Keys for the program's waits come from one script and the keys "pressed during the pass"
// from another, so that a key meant for a message is never taken by the pass's looks. Every
// wait keeps a copy of the screen as it stood, so a message cleared by its key can be read.
class PassKeys final : public platform::KeySource {
  public:
    // Keeps a reference, so the screen has to outlive the keys; the fixture declares the screen
    // first for this reason.
    explicit PassKeys(const platform::ScreenBuffer& screen) : screen_(screen) {}

    // Counts each look, also one that finds no key, so a test can tell how often the pass asked
    // the keyboard.
    std::optional<platform::Key> poll() override {
        ++polls;
        return duringPass.poll();
    }
    // The copy is taken before the key is handed over, so screens[k] shows what the key at index k
    // answered.
    platform::Key wait() override {
        screens.push_back(screen_);
        return answers.wait();
    }

    testing_support::ScriptedKeys answers;
    testing_support::ScriptedKeys duringPass;
    std::vector<platform::ScreenBuffer> screens;
    int polls = 0;

  private:
    const platform::ScreenBuffer& screen_;
};

// On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is erased
// and the result is empty.
std::string statusOf(const platform::ScreenBuffer& screen) {
    auto text = screen.text(25, 1, 78);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Columns count from 1: a message at column 11 gets 10 blanks before it. A column below 1 would
// wrap to a huge length.
std::string atColumn(int column, const std::string& message) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + message;
}

// Adam (1) is married to Eve (2), Zillah (8), nobody recorded, and Naamah (9), in that order;
// Cain (3) and Abel (4) are Adam and Eve's; Cain married Awan (10) and later Azura (11); Eve's
// parents are Enos (6) and Ada (7); Lone (5) is nobody's relative.
namespace id {
// The numbers are the order in which firstFamily adds the people; a person added in between would
// shift the ones after it.
inline constexpr int Adam = 1, Eve = 2, Cain = 3, Abel = 4, Lone = 5, Enos = 6, Ada = 7, Zillah = 8,
                     Naamah = 9, Awan = 10, Azura = 11;
}

dbkit::Family firstFamily() {
    dbkit::FamilyBuilder b;
    for (const auto& [given, sex] :
         std::initializer_list<std::pair<const char*, char>>{{"Adam", 'M'},
                                                             {"Eve", 'F'},
                                                             {"Cain", 'M'},
                                                             {"Abel", 'M'},
                                                             {"Lone", 'F'},
                                                             {"Enos", 'M'},
                                                             {"Ada", 'F'},
                                                             {"Zillah", 'F'},
                                                             {"Naamah", 'F'},
                                                             {"Awan", 'F'},
                                                             {"Azura", 'F'}}) {
        b.add("FIRST", given, sex);
    }
    b.setParents(id::Eve, id::Enos, id::Ada);
    b.setParents(id::Cain, id::Adam, id::Eve);
    b.setParents(id::Abel, id::Adam, id::Eve);
    // The order of these calls matters, because some options look at the latest marriage. Azura
    // follows Awan, which makes her Cain's latest wife, and Naamah is Adam's. The marriage with 0
    // stands between two real ones, so a walk that stopped there would miss a wife.
    b.marry(id::Adam, id::Eve);
    b.marry(id::Cain, id::Awan);
    b.marry(id::Cain, id::Azura);
    b.marry(id::Adam, id::Zillah);
    b.marry(id::Adam, 0);
    b.marry(id::Adam, id::Naamah);
    return b.family();
}

// Odd IDs are male and even ones female, so a rule on sex keeps half of an even count. A count of
// 0 gives a database with nobody in it.
dbkit::Family plainPeople(int count) {
    dbkit::FamilyBuilder b;
    for (int i = 1; i <= count; ++i) {
        b.add("PLAIN", "Person", i % 2 ? 'M' : 'F');
    }
    return b.family();
}

using selection_testing::ruleWith;

SelectionRule givenIs(const char* name) {
    return ruleWith([&](SelectionRule& r) { r.given = std::string("=") + name; });
}

struct ApplyRulesTest : ::testing::Test {
    void write(const dbkit::Family& family) {
        // A fatal check leaves only the function it stands in, so after a failure here the calling
        // test still goes on.
        ASSERT_TRUE(dbkit::writeDatabase(folder.path(), family));
    }
    // Base A, as the F3 command would leave it.
    void chooseFullFile() {
        // The file is opened just to learn how many people it holds. The table has to get its size
        // before everybody can be selected, and the files are closed again so that the run starts
        // with none open.
        ASSERT_TRUE(database::openNameFile(block.fileNames[session::names::NameFile], db));
        state.recreate(db.individualCount);
        state.selectAll();
        state.selectionBase = Base::FullFile;
        files.closeAll();
    }
    // A base that marks only these individuals.
    void chooseOnly(int count, std::initializer_list<int> ids) {
        // The IDs must be different and within count: each one adds 1 to selectedCount whether or
        // not it was marked before.
        state.recreate(static_cast<std::int16_t>(count));
        for (int i : ids) {
            state.table[static_cast<std::size_t>(i)] = mark::Selected;
            ++state.selectedCount;
        }
        state.selectionBase = Base::RelationshipFile;
    }
    void setRules(std::vector<SelectionRule> rules) {
        // Rules are numbered from 1, so the rule at index 0 goes to place 1. Places past the new
        // count keep what an earlier call put there, and ruleCount keeps them out of use.
        ruleSet.ruleCount = static_cast<int>(rules.size());
        for (std::size_t r = 0; r < rules.size(); ++r) {
            ruleSet[static_cast<int>(r + 1)] = rules[r];
        }
    }
    void apply() {
        // The run refers to the fixture's own objects, so the table, counts and options can be
        // read from state and options afterwards.
        selection::RuleApplication run{
            console, clock, db, ruleSet, state, options, kinship::DateFormat::MonthDayYear};
        selection::applyRules(run);
    }
    // The marks that are not 0, by ID.
    std::map<int, int> marks() const {
        // Absent IDs have the mark 0, so comparing the whole map also proves that nobody else was
        // marked.
        std::map<int, int> marked;
        for (int i = 1; i <= state.individualCount; ++i) {
            if (const int m = state.table[static_cast<std::size_t>(i)]; m != 0) {
                marked[i] = m;
            }
        }
        return marked;
    }
    // The index counts waits since the fixture was made, not since the last apply. A test that
    // applies twice has to add the waits of its first run.
    std::string shownAtWait(std::size_t k) const { return statusOf(keys.screens.at(k)); }
    // The first number is the primary and secondary entries together, the second the people in the
    // file: 2 selected and 3 secondary of 11 read as 3 blanks less than fit, "    5/   11".
    std::string counts() const { return screen.text(10, 64, 5) + "/" + screen.text(10, 73, 5); }
    int elementAt(const platform::ScreenBuffer& shown, int row, int column) const {
        // Works back from the colour on the screen to the element that has it. The first match
        // wins, so the answer is clear only while the listed elements have different attributes; 0
        // means that none matched.
        for (int element : {1, 4, 5, 6, 7, 8, 9, 10, 11}) {
            if (forms::elementAttribute(block, element) == shown.attributeAt(row, column)) {
                return element;
            }
        }
        return 0;
    }
    bool allClosed() const {
        return !files.name.isOpen() && !files.address.isOpen() && !files.misc.isOpen();
    }
    static std::string summary(int selected, int secondary) {
        return atColumn(11, "Selection table has " + std::to_string(selected) + " selected and " +
                                std::to_string(secondary) + " secondary entries...");
    }

    // The order of these members matters. They are built from top to bottom, so screen, keys, tone
    // and block exist before the console that refers to them, and files before db. They go in
    // reverse, so the working directory object is gone before the folder is.
    testing_support::TempDir folder;
    testing_support::WorkingDirectory here{folder.path()};
    session::SessionBlock block = dbkit::defaultSessionBlock();
    platform::ScreenBuffer screen;
    PassKeys keys{screen};
    testing_support::RecordingTone tone;
    forms::Console console{screen, keys, tone, block};
    testing_support::FixedClock clock;
    platform::FileHandles files;
    database::Database db{files};
    selection::RuleSet ruleSet;
    selection::SelectionState state;
    SecondaryOptions options;
};

// The base holds one primary mark and two secondary ones. Without rules or options each mark that
// is not 0 is rewritten as 1, Eve's two combined bits included, and the 2 secondary entries join
// the selected count: 1 + 2 = 3.
TEST_F(ApplyRulesTest, WithoutRulesOrOptionsEveryMarkBecomesAPlainSelection) {
    write(firstFamily());
    chooseOnly(11, {id::Adam});
    state.table[id::Cain] = mark::Child;
    state.table[id::Eve] = mark::Spouse | mark::SpouseParent;
    state.secondaryCount = 2;
    keys.answers.type("n").type(" ");
    apply();
    EXPECT_EQ(marks(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(state.selectedCount, 3);
    EXPECT_EQ(state.secondaryCount, 0);
    EXPECT_EQ(shownAtWait(0), atColumn(24, "Mark Secondary Selections? (Y/N)"));
    EXPECT_EQ(shownAtWait(1), summary(3, 0));
    EXPECT_EQ(counts(), "    3/   11");
    // Nothing was scanned, so the range stays the whole file.
    EXPECT_EQ(state.lowMarkedId, 1);
    EXPECT_EQ(state.highMarkedId, 11);
    EXPECT_FALSE(state.resultsSaved);
    // With nothing to scan the pass never looks at the keyboard.
    EXPECT_EQ(keys.polls, 0);
    EXPECT_TRUE(allClosed());
}

TEST_F(ApplyRulesTest, WithoutRulesOptionAAddsTheChildrenOfEveryCandidate) {
    write(firstFamily());
    // Enos is in the base for his daughter Eve, Adam for Cain and Abel. With no rules to fail,
    // both stay primary selections.
    chooseOnly(11, {id::Adam, id::Enos});
    keys.answers.type("y").type("a").enter().type(" ");
    apply();
    EXPECT_EQ(marks(), (std::map<int, int>{{id::Adam, mark::Selected},
                                           {id::Eve, mark::Child},
                                           {id::Cain, mark::Child},
                                           {id::Abel, mark::Child},
                                           {id::Enos, mark::Selected}}));
    // The waits before this one are the Y/N question and two on the options screen, for the letter
    // and for Enter.
    EXPECT_EQ(shownAtWait(3), summary(2, 3));
    EXPECT_EQ(options.bits, secondary::Child);
    EXPECT_EQ(counts(), "    5/   11");
    EXPECT_EQ(state.lowMarkedId, 1);
    // With an option the range follows the marks: Enos, ID 6, is the highest, although the file
    // goes on to 11.
    EXPECT_EQ(state.highMarkedId, 6);
}

TEST_F(ApplyRulesTest, EachOptionMarksItsRelatives) {
    using Marks = std::map<int, int>;
    // Each letter runs alone with a rule that holds for one person. For D, Eve is the only wife of
    // Adam with recorded parents. For E, Abel has no marriage and Cain's earlier wife Awan must
    // stay unmarked.
    const struct {
        char letter;
        const char* selected;
        Marks marked;
    } cases[] = {
        {'A', "Adam", {{id::Cain, mark::Child}, {id::Abel, mark::Child}}},
        {'B', "Cain", {{id::Adam, mark::Parent}, {id::Eve, mark::Parent}}},
        // Every marriage, the one with nobody recorded marking nobody.
        {'C',
         "Adam",
         {{id::Eve, mark::Spouse}, {id::Zillah, mark::Spouse}, {id::Naamah, mark::Spouse}}},
        {'D', "Adam", {{id::Enos, mark::SpouseParent}, {id::Ada, mark::SpouseParent}}},
        // Only the latest marriage of each child.
        {'E', "Adam", {{id::Azura, mark::ChildSpouse}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        // Each case gets its own folder and works in it, so the file names in the session block
        // lead to this case's database.
        testing_support::TempDir caseFolder;
        testing_support::WorkingDirectory inCase(caseFolder.path());
        ASSERT_TRUE(dbkit::writeDatabase(caseFolder.path(), firstFamily()));
        // State and options belong to the fixture and would carry the marks and the letter of the
        // case before into this one.
        state = {};
        options = {};
        chooseFullFile();
        setRules({givenIs(c.selected)});
        keys.answers.type("y").type(std::string(1, c.letter)).enter().type(" ");
        apply();
        auto expected = c.marked;
        const int selectedId = std::string(c.selected) == "Adam" ? id::Adam : id::Cain;
        // The table above lists the relatives alone; the person who holds the rule is added here.
        // The secondary count is compared with the size of the list without that person.
        expected[selectedId] |= mark::Selected;
        EXPECT_EQ(marks(), expected);
        EXPECT_EQ(state.selectedCount, 1);
        EXPECT_EQ(state.secondaryCount, static_cast<int>(c.marked.size()));
    }
}

TEST_F(ApplyRulesTest, AllOptionsTogetherAndTheFinishingMessage) {
    write(firstFamily());
    chooseFullFile();
    setRules({givenIs("Adam")});
    keys.answers.type("yabcde").enter().type(" ");
    apply();
    // Option B adds nobody, as Adam has no recorded parents. Lone is no relative of his, and Awan
    // is only an earlier wife of his son, so these two stay out.
    EXPECT_EQ(marks(), (std::map<int, int>{{id::Adam, mark::Selected},
                                           {id::Eve, mark::Spouse},
                                           {id::Cain, mark::Child},
                                           {id::Abel, mark::Child},
                                           {id::Enos, mark::SpouseParent},
                                           {id::Ada, mark::SpouseParent},
                                           {id::Zillah, mark::Spouse},
                                           {id::Naamah, mark::Spouse},
                                           {id::Azura, mark::ChildSpouse}}));
    // One wait for the question, one for each of the five letters, one for Enter and one for the
    // closing message.
    EXPECT_EQ(keys.screens.size(), 8u);
    EXPECT_EQ(shownAtWait(7), summary(1, 8));
    EXPECT_EQ(statusOf(screen), "");
    EXPECT_EQ(counts(), "    9/   11");
    EXPECT_EQ(state.lowMarkedId, 1);
    EXPECT_EQ(state.highMarkedId, id::Azura);
    EXPECT_FALSE(state.resultsSaved);
    EXPECT_TRUE(allClosed());
}

TEST_F(ApplyRulesTest, ARelativeWhoIsALaterCandidateCountsAsSecondaryOnlyWhenItFails) {
    write(firstFamily());
    chooseFullFile();
    // Eve and Cain are marked as Adam's spouse and child before their own turn; Eve then holds
    // and stays a primary selection, Cain fails and becomes a secondary entry.
    setRules({givenIs("Adam"), givenIs("Eve")});
    keys.answers.type("yac").enter().type(" ");
    apply();
    // It is enough that one of the rules holds. Adam carries the spouse bit too, because Eve,
    // selected after him, marks her husband in turn.
    EXPECT_EQ(marks(), (std::map<int, int>{{id::Adam, mark::Selected | mark::Spouse},
                                           {id::Eve, mark::Selected | mark::Spouse},
                                           {id::Cain, mark::Child},
                                           {id::Abel, mark::Child},
                                           {id::Zillah, mark::Spouse},
                                           {id::Naamah, mark::Spouse}}));
    // A person with both a primary and a secondary mark is counted once, as selected. That leaves
    // Cain, Abel, Zillah and Naamah as the 4 secondary entries.
    EXPECT_EQ(state.selectedCount, 2);
    EXPECT_EQ(state.secondaryCount, 4);
}

TEST_F(ApplyRulesTest, TheScanRangeIsNarrowedToTheRulesIdRanges) {
    write(plainPeople(250));
    chooseFullFile();
    // The first rule sets no lower end and so covers 1 to 100, the second 50 to 200. Together they
    // give 1 to 200; the overlap from 50 to 100 is counted once, and 201 to 250 lose the selection
    // that the base gave them.
    setRules({ruleWith([](auto& r) { r.hiid = 100; }),
              ruleWith([](auto& r) { r.lowid = 50, r.hiid = 200; })});
    keys.answers.type("n").type(" ");
    apply();
    const auto marked = marks();
    EXPECT_EQ(marked.size(), 200u);
    EXPECT_EQ(marked.begin()->first, 1);
    EXPECT_EQ(marked.rbegin()->first, 200);
    EXPECT_EQ(shownAtWait(1), summary(200, 0));
    EXPECT_EQ(counts(), "  200/  250");
    EXPECT_EQ(state.lowMarkedId, 1);
    EXPECT_EQ(state.highMarkedId, 200);
}

TEST_F(ApplyRulesTest, AnotherKeyShowsTheIdBeingProcessedAndEscapeStopsAfterTheCurrentId) {
    write(plainPeople(30));
    chooseFullFile();
    // The ID range keeps the scan to 10 to 20, and the surname fails everybody in it. The people
    // outside the range lose their marks without being tested.
    const auto nobodyFrom10To20 =
        ruleWith([](auto& r) { r.lowid = 10, r.hiid = 20, r.surname = "NOBODY"; });
    setRules({nobodyFrom10To20});
    clock.set({2026, 12, 22, 7, 5, 9});
    // One answer is enough for this run: with nobody selected there is no closing message to wait
    // at.
    keys.answers.type("n");
    keys.duringPass.type("x");
    apply();
    // Nobody is selected, so no message follows and the last one stands.
    EXPECT_EQ(statusOf(screen), atColumn(25, "Processing ID# 10 at 07:05:09"));
    EXPECT_TRUE(marks().empty());

    state = {};
    chooseFullFile();
    // A second answer is needed now, since the stopped pass leaves people selected and so ends
    // with its message.
    keys.answers.type("n").type(" ");
    // The first key is taken at ID 10 and Escape at ID 11. Once a key has been found, the pass
    // looks again at the very next ID.
    keys.duringPass.type("x").escape();
    apply();
    // 10 and 11 were tested and failed; 12 to 20 were never tested and stay selected.
    const auto marked = marks();
    EXPECT_EQ(marked.size(), 9u);
    EXPECT_EQ(marked.begin()->first, 12);
    EXPECT_EQ(state.lowMarkedId, 12);
    EXPECT_EQ(state.highMarkedId, 20);
    // Index 2, because the first run had one wait and this one had the question before its
    // message.
    EXPECT_EQ(shownAtWait(2), summary(9, 0));
}

TEST_F(ApplyRulesTest, EscapeAtOnceProcessesTheFirstCandidateFully) {
    write(firstFamily());
    chooseFullFile();
    // Adam fails the rule; Escape is seen at his ID, so Eve to Azura stay selected untested.
    setRules({givenIs("Eve")});
    // Option C is on to show that a candidate who fails brings in no relatives: Adam's wives get
    // no spouse mark.
    keys.answers.type("yc").enter().type(" ");
    keys.duringPass.escape();
    apply();
    EXPECT_EQ(marks().size(), 10u);
    EXPECT_EQ(marks().count(id::Adam), 0u);
    // Of the 11 in the base only Adam has been tested and dropped. The others keep their plain
    // selection, so none of them counts as secondary.
    EXPECT_EQ(state.selectedCount, 10);
    EXPECT_EQ(state.secondaryCount, 0);
    // The marked range covers the untested candidates.
    EXPECT_EQ(state.lowMarkedId, id::Eve);
    EXPECT_EQ(state.highMarkedId, id::Azura);
}

TEST_F(ApplyRulesTest, TheMarkedRangeCoversRelativesBeforeTheFirstAndPastTheScannedRange) {
    write(firstFamily());
    chooseFullFile();
    // Only Cain's ID is scanned; his parents come before him, his wife Azura after the range.
    setRules({ruleWith([](auto& r) { r.lowid = id::Cain, r.hiid = id::Cain; })});
    // Option B takes the lower end of the range back from 3 to 1. Option E adds nobody, as Cain
    // has no children, so the upper end stays at his own ID.
    keys.answers.type("ybe").enter().type(" ");
    apply();
    EXPECT_EQ(marks(),
              (std::map<int, int>{
                  {id::Adam, mark::Parent}, {id::Eve, mark::Parent}, {id::Cain, mark::Selected}}));
    EXPECT_EQ(state.lowMarkedId, id::Adam);
    EXPECT_EQ(state.highMarkedId, id::Cain);

    // The other direction: only ID 1 is scanned, and the last wife, Naamah with ID 9, moves the
    // upper end past the scanned range.
    chooseFullFile();
    setRules({ruleWith([](auto& r) { r.lowid = id::Adam, r.hiid = id::Adam; })});
    keys.answers.type("yc").enter().type(" ");
    apply();
    EXPECT_EQ(state.lowMarkedId, id::Adam);
    EXPECT_EQ(state.highMarkedId, id::Naamah);
    // The last saved screen is used, as the waits of both runs are in the same list.
    EXPECT_EQ(statusOf(keys.screens.back()), summary(1, 3));
}

TEST_F(ApplyRulesTest, NobodySelectedEndsWithoutAMessage) {
    write(firstFamily());
    chooseFullFile();
    setRules({ruleWith([](auto& r) { r.surname = "NOBODY"; })});
    // There is just this one key, for the question. The check that none is left and that the
    // closing message did not appear go together.
    keys.answers.type("n");
    apply();
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(keys.answers.left(), 0u);
    EXPECT_EQ(statusOf(screen), atColumn(28, "Applying Selection RULEs"));
    EXPECT_EQ(counts(), "    0/   11");
    EXPECT_EQ(state.lowMarkedId, 1);
    // A high end below the low end is how an empty range is left: 1 to 0 contains no ID.
    EXPECT_EQ(state.highMarkedId, 0);
    // With nobody selected there is no new result to save, whereas the runs that select somebody
    // leave this false.
    EXPECT_TRUE(state.resultsSaved);
    EXPECT_TRUE(allClosed());
}

TEST_F(ApplyRulesTest, AnswersOtherThanYesApplyTheRulesWithoutSecondaryMarks) {
    write(firstFamily());
    // Any key but Y and Escape counts as a no, of which x is the example here.
    for (const char* answer : {"n", "x"}) {
        SCOPED_TRACE(answer);
        state = {};
        chooseFullFile();
        // Options left from an earlier run must not have an effect after a no, so they are set
        // beforehand and expected to be 0 afterwards.
        options.bits = secondary::Child | secondary::Spouse;
        setRules({givenIs("Adam")});
        keys.answers.type(answer).type(" ");
        apply();
        EXPECT_EQ(marks(), (std::map<int, int>{{id::Adam, mark::Selected}}));
        EXPECT_EQ(options.bits, 0);
        EXPECT_EQ(state.secondaryCount, 0);
    }
}

TEST_F(ApplyRulesTest, EscapeAtTheQuestionOrOnTheOptionsScreenChangesNothing) {
    write(firstFamily());
    chooseFullFile();
    setRules({givenIs("Adam")});
    // A copy, because apply works on state itself and there would be nothing to compare with
    // afterwards.
    const auto table = state.table;

    options.bits = secondary::Parent;
    keys.answers.escape();
    apply();
    EXPECT_EQ(state.table, table);
    EXPECT_EQ(options.bits, 0); // Escape at the question leaves no options
    EXPECT_TRUE(allClosed());

    options.bits = secondary::Parent;
    // Y opens the options screen and the letter changes an option there before Escape leaves it.
    keys.answers.type("ya").escape();
    apply();
    EXPECT_EQ(state.table, table);
    EXPECT_EQ(state.selectedCount, 11);
    // The letter typed before Escape is dropped, and the options are again those from before the
    // screen. This differs from Escape at the question, which clears them.
    EXPECT_EQ(options.bits, secondary::Parent);
    EXPECT_TRUE(state.resultsSaved);
    EXPECT_TRUE(allClosed());
    // The rule screen is back, with rule 1 shown and the frames as the F3 prompt has them.
    EXPECT_EQ(screen.text(13, 43, 22), "Selection RULE #1 of 1");
    EXPECT_EQ(screen.text(16, 50, 20), "=Adam               ");
    // While the options screen is up the two frames are the other way round, the upper one idle
    // and the lower one active.
    EXPECT_EQ(elementAt(screen, 1, 1), session::element::FrameActive);
    EXPECT_EQ(elementAt(screen, 12, 41), session::element::FrameIdle);
}

TEST_F(ApplyRulesTest, TheOptionsScreenTogglesLettersAndRefusesOtherKeys) {
    write(firstFamily());
    chooseFullFile();
    setRules({givenIs("Adam")});
    // A goes on and off again, C is typed as a capital to show that case makes no difference, x is
    // refused with a tone, and B goes on. That leaves B and C.
    keys.answers.type("yaCaxb").enter().type(" ");
    apply();
    const auto& painted = keys.screens.at(1);
    EXPECT_EQ(statusOf(painted), atColumn(23, "Enter A-E to toggle secondary select"));
    EXPECT_EQ(painted.text(13, 47, 27), "Secondary Selection Options");
    EXPECT_EQ(elementAt(painted, 13, 47), session::element::Heading);
    // Rows 15 to 19 hold the options A to E. None is highlighted yet, as the run starts with no
    // option chosen.
    for (int row = 15; row <= 19; ++row) {
        EXPECT_EQ(elementAt(painted, row, 45), session::element::Normal) << row;
    }
    EXPECT_EQ(painted.text(19, 45, 27), "E. (Latest) Spouse of Child");
    EXPECT_EQ(painted.text(14, 45, 31), std::string(31, ' '));
    EXPECT_EQ(elementAt(painted, 1, 1), session::element::FrameIdle);
    EXPECT_EQ(elementAt(painted, 12, 41), session::element::FrameActive);

    // Each saved screen shows the effect of the key before it: index 2 follows the first a, index
    // 3 the C, index 4 the second a. A chosen option has the heading's colour, A on row 15 and C
    // on row 17.
    EXPECT_EQ(elementAt(keys.screens.at(2), 15, 45), session::element::Heading);
    EXPECT_EQ(elementAt(keys.screens.at(3), 17, 45), session::element::Heading);
    EXPECT_EQ(elementAt(keys.screens.at(4), 15, 45), session::element::Normal);
    // Switching an option off changes its colour and leaves its text in place.
    EXPECT_EQ(keys.screens.at(4).characterAt(15, 45), 'A');
    EXPECT_EQ(tone.count(), 1u);
    EXPECT_EQ(options.bits, secondary::Spouse | secondary::Parent);
}

// Three conditions, each met with a message that waits for one key and then ends the run. The
// saved screens add up, so the messages stand at 0, 1 and 2.
TEST_F(ApplyRulesTest, WhatMustBeInPlaceBeforeAnythingChanges) {
    // No base chosen.
    keys.answers.type(" ");
    apply();
    EXPECT_EQ(shownAtWait(0), atColumn(25, "First Choose Selection BASE..."));
    EXPECT_EQ(statusOf(screen), "");

    // A NAME file without individuals.
    write(plainPeople(0));
    // A base is set here, so that it is the empty file and not the missing base that ends the run.
    chooseOnly(0, {});
    keys.answers.type(" ");
    apply();
    EXPECT_EQ(shownAtWait(1), atColumn(27, "No Individuals to Select..."));

    // The MISC file missing.
    write(firstFamily());
    chooseFullFile();
    // The file is removed after the base was chosen, which needs the NAME file alone.
    std::filesystem::remove(folder / "MISC.DAT");
    // Set to a value that the question would clear on a no or Escape. It is still there at the
    // end, as the files are opened before anything is asked.
    options.bits = secondary::Child;
    const auto table = state.table;
    keys.answers.type(" ");
    apply();
    // The message starts at column 22 and its fixed part is 24 characters long, 45 with the blanks
    // before it. What follows, the reason, is left out of the comparison.
    EXPECT_EQ(shownAtWait(2).substr(0, 45), atColumn(22, "Unable to open file MISC"));
    EXPECT_EQ(state.table, table);
    EXPECT_EQ(options.bits, secondary::Child);
    EXPECT_TRUE(allClosed());
    EXPECT_EQ(keys.answers.left(), 0u);
}

// The damage is made in the encoded images before they are written, as the family builder gives
// sound links. Each changed field is one that a rule or an option follows.
TEST_F(ApplyRulesTest, DamagedLinksEndThePassWithoutMarkingAnyoneOutsideTheFile) {
    namespace ind = database::name_layout::individual;
    auto images = dbkit::encodeDatabase(firstFamily()).image.value();
    images.name.setItemInt16(id::Cain, ind::NextChildOfFather, id::Cain); // a loop of children
    images.name.setItemInt16(id::Adam, ind::MarriageRec, 32000);          // past the end
    // One parent ID lies above the valid 1 to 11 and the other below it, so both ends of the range
    // are tried.
    images.name.setItemInt16(id::Eve, ind::FatherId, 30000);
    images.name.setItemInt16(id::Eve, ind::MotherId, -5);
    // The places and address records are read by rules, the birth-place rule and the residence
    // rule below, and not by the walks over relatives.
    images.name.setItemInt16(id::Abel, ind::PlacesRec, 32000);
    images.name.setItemInt16(id::Enos, ind::AddressRec, 32000);
    ASSERT_TRUE(dbkit::writeImages(folder.path(), images));
    chooseFullFile();
    // Three rules of which one is enough: the first two lead the pass to the damaged records, and
    // the rule on sex makes sure that Cain is selected.
    setRules({ruleWith([](SelectionRule& r) { r.bplace = "#"; }), ruleWith([](SelectionRule& r) {
                  r.statusCodes = selection::status::ResidenceCurrent;
              }),
              ruleWith([](SelectionRule& r) { r.sex = "M"; })});
    keys.answers.type("y").type("abcde").enter().type(" ");
    apply();
    EXPECT_TRUE(allClosed());
    // IDs index the table directly, and it has 2 places more than there are people. The size must
    // be the same after the pass.
    EXPECT_EQ(state.table.size(), 13u);
    for (const auto& [marked, value] : marks()) {
        EXPECT_GE(marked, 1);
        EXPECT_LE(marked, 11);
    }
    EXPECT_EQ(state.table[id::Cain] & mark::Selected, mark::Selected);
}

// Loops that close on a later record of the chain, not on its first: every record before the
// loop and in it is still reached, and the pass ends.
TEST_F(ApplyRulesTest, ChainsThatLoopBackPastTheirStartStillMarkEveryRelativeOnThem) {
    namespace ind = database::name_layout::individual;
    namespace wed = database::misc_layout::marriage;
    auto images = dbkit::encodeDatabase(firstFamily()).image.value();
    // The chain runs from Cain to Abel and then from Abel to himself, so it never comes back to
    // its first record. A walk that watched for the first child alone would not end.
    images.name.setItemInt16(id::Adam, ind::FirstChildId, id::Cain);
    images.name.setItemInt16(id::Cain, ind::NextChildOfFather, id::Abel);
    images.name.setItemInt16(id::Abel, ind::NextChildOfFather, id::Abel);
    // Adam's four marriages, the last one linked back to the second.
    std::vector<std::int16_t> chain;
    for (auto m = platform::readInt16(images.name.item(id::Adam), ind::MarriageRec); m > 0;
         m = platform::readInt16(images.misc.item(m), wed::Partner1NextMarriage)) {
        // Each marriage record has a next link for either partner. The walk may follow the first
        // partner's link only while Adam is that partner.
        ASSERT_EQ(platform::readInt16(images.misc.item(m), wed::Partner1Id), id::Adam);
        chain.push_back(m);
    }
    // Four marriages are needed before an index of 1 and a link from the last record make sense; a
    // fatal check keeps the test from going on without them.
    ASSERT_EQ(chain.size(), 4u);
    images.misc.setItemInt16(chain.back(), wed::Partner1NextMarriage, chain[1]);
    ASSERT_TRUE(dbkit::writeImages(folder.path(), images));
    // Adam is the only candidate and there are no rules, so each secondary mark below comes from
    // his two chains.
    chooseOnly(11, {id::Adam});
    keys.answers.type("y").type("ac").enter().type(" ");
    apply();
    EXPECT_EQ(marks(), (std::map<int, int>{{id::Adam, mark::Selected},
                                           {id::Eve, mark::Spouse},
                                           {id::Cain, mark::Child},
                                           {id::Abel, mark::Child},
                                           {id::Zillah, mark::Spouse},
                                           {id::Naamah, mark::Spouse}}));
    // Three wives and two sons. The marriage with nobody recorded, which is also in the chain,
    // adds nothing.
    EXPECT_EQ(state.secondaryCount, 5);
    EXPECT_TRUE(allClosed());
}

TEST_F(ApplyRulesTest, MoreThan32000IndividualsAreAllScannedByRulesWithoutAnIdRange) {
    write(plainPeople(32010));
    // Odd IDs are male: 1 to 32010 gives 16005 of them, the last being 32009.
    const auto males = ruleWith([](auto& r) { r.sex = "M"; });
    auto malesTo32000 = males;
    // Giving lowid makes this a rule with an ID range. The mask of fields in use has to be worked
    // out again after the change, here by comparison with an empty rule.
    malesTo32000.lowid = 1;
    malesTo32000.fieldMask = selection::fieldMaskOf(malesTo32000, SelectionRule{});

    chooseFullFile();
    setRules({males});
    keys.answers.type("n").type(" ");
    apply();
    EXPECT_EQ(state.selectedCount, 16005);
    EXPECT_EQ(state.highMarkedId, 32009);

    chooseFullFile();
    setRules({malesTo32000});
    keys.answers.type("n").type(" ");
    apply();
    // The range ends at 32000 although the file goes on, so the males 32001 to 32009 are left out:
    // 16005 - 5 = 16000.
    EXPECT_EQ(state.selectedCount, 16000);
    EXPECT_EQ(state.highMarkedId, 31999);
    EXPECT_EQ(marks().rbegin()->first, 31999);
}

TEST_F(ApplyRulesTest, TheKeyboardIsAskedAgainOnlyEveryFewHundredIdsWhileItStaysEmpty) {
    write(plainPeople(600));
    chooseFullFile();
    setRules({ruleWith([](auto& r) { r.sex = "M"; })});
    keys.answers.type("n").type(" ");
    apply();
    EXPECT_EQ(state.selectedCount, 300);
    // A look at each ID would have given 600. The saving holds only while no key is found.
    EXPECT_EQ(keys.polls, 3);
}

// The rule pass engine alone: no console, no keys.

// Stops the pass after ID `stopAt` (never when 0) and notes the candidates it was told of.
class StopAfter final : public selection::PassControl {
  public:
    // IDs start at 1, so a stopAt of 0 matches none.
    explicit StopAfter(int stopAt) : stopAt_(stopAt) {}
    void started(const selection::SelectionState& candidates) override {
        candidatesSelected = candidates.selectedCount;
    }
    bool stopAfter(int id) override { return id == stopAt_; }
    // Stays -1 if the pass never reports its start, which differs from a start with 0 candidates.
    int candidatesSelected = -1;

  private:
    int stopAt_;
};

// Uses the same families, rules and marks as the screen tests, but hands the engine a database
// that is already open.
struct RulePassTest : ApplyRulesTest {
    // The engine works on open files, whereas the screen command opens and closes its own. Call
    // this after chooseFullFile, which closes them.
    void openPassFiles() {
        const auto& names = block.fileNames;
        ASSERT_TRUE(database::openNameFile(names[session::names::NameFile], db));
        ASSERT_TRUE(database::openAddressFile(names[session::names::AddressFile], db));
        ASSERT_TRUE(database::openMiscFile(names[session::names::MiscFile], db));
    }
};

TEST_F(RulePassTest, GivesTheMarksAndCountsOfTheScreensPassForTheSameRulesAndOptions) {
    write(firstFamily());
    setRules({givenIs("Cain"), givenIs("Enos")});
    chooseFullFile();
    // The screen's run changes state, so the engine needs this copy to start from the same base.
    const auto base = state;
    // The screen's pass, with the secondary options A, B and C chosen on its options screen.
    keys.answers.type("y").type("abc").type("\r").type(" ");
    apply();
    // The engine is given these options next. If the screen had left others, the comparison would
    // say nothing, so the test ends here in that case.
    ASSERT_EQ(options.bits, secondary::Child | secondary::Parent | secondary::Spouse);

    openPassFiles();
    selection::BatchPassControl batch;
    const auto pass = selection::applyRulePass(db, ruleSet, base, options, batch);
    EXPECT_EQ(pass.outcome, selection::PassOutcome::Done);
    const auto& engine = pass.selection;
    // Whole tables are compared, so a difference in a single bit of one person shows, and the
    // counts and the range are checked apart from them.
    EXPECT_EQ(engine.table, state.table);
    EXPECT_EQ(engine.selectedCount, state.selectedCount);
    EXPECT_EQ(engine.secondaryCount, state.secondaryCount);
    EXPECT_EQ(engine.lowMarkedId, state.lowMarkedId);
    EXPECT_EQ(engine.highMarkedId, state.highMarkedId);
    EXPECT_FALSE(engine.resultsSaved);
    // Cain and Enos stay; Cain's wives are his spouses and his parents his parents.
    EXPECT_EQ(engine.selectedCount, 2);
    // Exact values rather than a test of one bit: Cain has no secondary mark besides his
    // selection.
    EXPECT_EQ(engine.table[id::Cain], mark::Selected);
    EXPECT_EQ(engine.table[id::Enos], mark::Selected);
    EXPECT_EQ(engine.table[id::Awan], mark::Spouse);
    EXPECT_EQ(engine.table[id::Adam], mark::Parent);
    EXPECT_EQ(engine.table[id::Lone], 0);
}

TEST_F(RulePassTest, AControlThatStopsLeavesTheUntestedCandidatesSelected) {
    write(firstFamily());
    setRules({givenIs("Lone")});
    chooseFullFile();
    openPassFiles();
    // The stop comes after ID 2, before Lone, ID 5, the only one for whom the rule holds. Lone is
    // therefore among the selected without having been tested.
    StopAfter control(2);
    const auto pass = selection::applyRulePass(db, ruleSet, state, {}, control);
    EXPECT_EQ(pass.outcome, selection::PassOutcome::Stopped);
    EXPECT_EQ(control.candidatesSelected, 11);
    EXPECT_EQ(pass.selection.table[1], 0);
    EXPECT_EQ(pass.selection.table[2], 0);
    // IDs 1 and 2 failed, and 3 to 11 were not reached: 11 - 2 = 9.
    EXPECT_EQ(pass.selection.selectedCount, 9);
    EXPECT_EQ(pass.selection.lowMarkedId, 3);
    EXPECT_EQ(pass.selection.highMarkedId, 11);
}

// The pass tries cheap rules before names matched as text; whichever order they are given in,
// the same candidates hold and get the same marks.
TEST_F(RulePassTest, TheOrderOfTheRulesChangesNoMark) {
    write(firstFamily());
    const auto married =
        ruleWith([](SelectionRule& r) { r.statusCodes = selection::status::MarriedYes; });
    const auto women = ruleWith([](SelectionRule& r) { r.sex = "F"; });
    // Names stand at both ends with the cheaper rules between them, so the reversed list differs
    // from this one in each place.
    const std::vector<SelectionRule> inOrder = {givenIs("Cain"), married, women, givenIs("Abel")};
    const SecondaryOptions childrenAndSpouses{
        static_cast<std::int16_t>(secondary::Child | secondary::Spouse)};
    std::vector<selection::SelectionState> results;
    for (auto rules : {inOrder, std::vector<SelectionRule>(inOrder.rbegin(), inOrder.rend())}) {
        setRules(rules);
        // The base is chosen anew and the files reopened for each order, so both passes start
        // alike.
        chooseFullFile();
        openPassFiles();
        selection::BatchPassControl batch;
        results.push_back(
            selection::applyRulePass(db, ruleSet, state, childrenAndSpouses, batch).selection);
        files.closeAll();
    }
    EXPECT_EQ(results[0].table, results[1].table);
    EXPECT_EQ(results[0].selectedCount, results[1].selectedCount);
    EXPECT_EQ(results[0].secondaryCount, results[1].secondaryCount);
    // Abel by his name, Adam as married, Lone as a woman; Enos by no rule and nobody's relative.
    for (const int kept : {id::Abel, id::Adam, id::Lone}) {
        EXPECT_NE(results[0].table[static_cast<std::size_t>(kept)] & mark::Selected, 0) << kept;
    }
    // Enos is the father of Eve, but this run marks children and spouses, not parents. With the
    // parent option he would get a mark.
    EXPECT_EQ(results[0].table[id::Enos], 0);
}

// Sound-alike surname rules answer together from one memory of the surnames met; each rule
// still keeps exactly whom it keeps on its own, a given-names pattern and a negated surname
// included, and the surnames met again are answered as when first met.
TEST_F(RulePassTest, SoundAlikeSurnameRulesKeepWhomEachRuleKeepsAlone) {
    dbkit::FamilyBuilder b;
    const char* surnames[] = {"SMITH", "SMYTHE", "JONES", "JOHNSON", "THOMPSON", "BROWN"};
    for (int round = 0; round < 3; ++round) {
        // Each round adds the same six surnames, so IDs 1 to 6, 7 to 12 and 13 to 18 repeat them.
        // The middle round is women named Mary, which gives the given-names pattern something to
        // tell apart.
        for (const char* surname : surnames) {
            b.add(surname, round == 1 ? "Mary" : "John", round == 1 ? 'F' : 'M');
        }
    }
    write(b.family());
    const std::vector<SelectionRule> rules = {
        ruleWith([](auto& r) { r.surname = "^^~JOHN", r.given = "#^Mary"; }),
        ruleWith([](auto& r) { r.surname = "~SMITH"; }),
        ruleWith([](auto& r) { r.surname = "#~THOMPSON"; }),
        ruleWith([](auto& r) { r.surname = "=BROWN"; }),
    };
    // Drops one rule from the front each time: four rules, then three, two and one. Rules are thus
    // tried together as well as alone.
    for (std::size_t first = 0; first < rules.size(); ++first) {
        const std::vector<SelectionRule> some(rules.begin() + static_cast<long>(first),
                                              rules.end());
        setRules(some);
        chooseFullFile();
        openPassFiles();
        selection::BatchPassControl batch;
        const auto pass = selection::applyRulePass(db, ruleSet, state, {}, batch);
        for (std::int16_t i = 1; i <= 18; ++i) {
            // The expected answer comes from asking each rule by itself about this person, and one
            // that holds is enough. It reads the database, so the files stay open until this loop
            // is done.
            const bool anyHolds = std::ranges::any_of(
                some, [&](const SelectionRule& rule) { return selection::ruleMatches(db, rule, i); });
            EXPECT_EQ(pass.selection.table[static_cast<std::size_t>(i)], anyHolds ? mark::Selected : 0)
                << "ID " << i << " from rule " << first;
        }
        files.closeAll();
    }
}

// A spouse's ID or a child's latest marriage past the end of its file marks nobody, as a link
// of 0 does, while the walk goes on to the links after it.
TEST_F(RulePassTest, SpousesAndMarriagesPastTheEndOfTheirFilesMarkNobody) {
    namespace ind = database::name_layout::individual;
    namespace wed = database::misc_layout::marriage;
    auto images = dbkit::encodeDatabase(firstFamily()).image.value();
    // MarriageRec of a person leads to the latest marriage, from which the earlier ones are
    // reached.
    const auto latestOf = [&images](int individual) {
        return platform::readInt16(images.name.item(individual), ind::MarriageRec);
    };
    // Adam's latest marriage, to Naamah, names a wife past the end; Cain's latest, to Azura, a
    // husband past it; Abel's latest marriage is past the end of the MISC file.
    images.misc.setItemInt16(latestOf(id::Adam), wed::Partner2Id, 30000);
    images.misc.setItemInt16(latestOf(id::Cain), wed::Partner1Id, 30000);
    images.name.setItemInt16(id::Abel, ind::MarriageRec, 32000);
    ASSERT_TRUE(dbkit::writeImages(folder.path(), images));
    setRules({givenIs("Adam")});
    chooseFullFile();
    openPassFiles();
    selection::SecondaryOptions options;
    // Spouse and SpouseParent walk Adam's marriages, and ChildSpouse looks at the latest marriage
    // of Cain and of Abel, so the three options together meet the three changed links.
    options.bits = secondary::Spouse | secondary::SpouseParent | secondary::ChildSpouse;
    selection::BatchPassControl batch;
    const auto pass = selection::applyRulePass(db, ruleSet, state, options, batch);
    EXPECT_EQ(pass.outcome, selection::PassOutcome::Done);
    std::map<int, int> marked;
    // Goes over the whole table from place 0, not just over the valid IDs as marks() does, so a
    // mark in a place that belongs to nobody would show.
    for (int i = 0; i < static_cast<int>(pass.selection.table.size()); ++i) {
        if (pass.selection.table[static_cast<std::size_t>(i)] != 0) {
            marked[i] = pass.selection.table[static_cast<std::size_t>(i)];
        }
    }
    // Naamah is missing because her marriage now names somebody past the end, while Eve and
    // Zillah, further along the same chain, are still found. Azura is missing too, and Abel brings
    // in nobody.
    EXPECT_EQ(marked, (std::map<int, int>{{id::Adam, mark::Selected},
                                          {id::Eve, mark::Spouse},
                                          {id::Zillah, mark::Spouse},
                                          {id::Enos, mark::SpouseParent},
                                          {id::Ada, mark::SpouseParent}}));
}

TEST_F(RulePassTest, WithoutABaseNothingChanges) {
    write(firstFamily());
    chooseOnly(11, {id::Adam});
    // A database, a selected person and open files are all there, so the missing base alone
    // decides the outcome.
    state.selectionBase = Base::None;
    openPassFiles();
    selection::BatchPassControl batch;
    const auto pass = selection::applyRulePass(db, ruleSet, state, {}, batch);
    EXPECT_EQ(pass.outcome, selection::PassOutcome::NoBase);
    // The result carries the marks it was given and not an empty table, so a caller that takes it
    // over loses nothing.
    EXPECT_EQ(pass.selection.table, state.table);
    EXPECT_EQ(pass.selection.selectedCount, 1);
}

} // namespace
