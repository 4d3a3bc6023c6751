/*
 * Runs the `select` command in process against small databases in temporary folders and compares
 * its output, error text and exit status word for word. The listing cases check who is chosen and
 * how the marks are shown; the others check how bad words, foreign sets and existing files are
 * turned down. A failure in the work gives status 1, while a wrongly formed command line gives
 * status 2. Where a file must survive a refusal, its bytes are read before and after.
 */
#include "batch_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace tool_tests;

// The rule picks only Mary, ID 4, who is marked S. The secondary option B adds her parents, IDs 1
// and 2, so two entries are counted as secondary and her brother 3 is not listed. Rows come in ID
// order, not selected ones first.
TEST(SelectTool, ListsTheSelectionWithMarksYearsAndNames) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    const auto folder = db.dir.path().string();
    const auto text = runTool({"select", folder, "--rule", "given=Mary", "--also", "B", "--list"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "Selection table has 1 selected and 2 secondary entries...\n"
                        "   ID  MARK    BORN  DIED  NAME\n"
                        "    1  B       1850        SMITH, John\n"
                        "    2  B                   MüLLER, Anna\n"
                        "    4  S                   SMITH, Mary\n");
    // The men 1 and 3 are selected. A adds the children 3 and 4, C the wives 2, 5 and 6. The son 3
    // is both selected and a child, so his mark is SA on a single row. In this form the count line
    // is absent and empty dates keep their tabs.
    const auto tsv =
        runTool({"select", folder, "--rule", "sex=M", "--also", "ac", "--list", "--tsv"});
    EXPECT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_EQ(tsv.out, "id\tmark\tname\tborn\tdied\n"
                       "1\tS\tSMITH, John\t1850\t\n"
                       "2\tC\tMüLLER, Anna\t\t\n"
                       "3\tSA\tSMITH, José\t\t\n"
                       "4\tA\tSMITH, Mary\t\t\n"
                       "5\tC\tJONES, Ellen\t\t\n"
                       "6\tC\tBROWN, Alice\t\t\n");
}

TEST(SelectTool, BadInputIsOneLineWithStatus1AndNothingIsSaved) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    const auto folder = db.dir.path().string();
    const auto save = db.path("SAVED.WRK").string();
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Rules are numbered from 1 in the order given, so a fault after a good rule is reported as
    // rule 2. The date 1900-02-30 has the right shape but is no day of the calendar, and gets the
    // same message as a misshapen one.
    const Case cases[] = {
        {{"--rule", "name=Smith"}, "rule 1: 'name=Smith': not a rule word"},
        {{"--rule", "sex=M", "--rule", "died=1900-02-30..1950"},
         "rule 2: 'died=1900-02-30..1950': a date is YYYY, YYYY-MM or YYYY-MM-DD"},
        {{"--rule", "surname=Featherstonehaugh"},
         "rule 1: 'surname=Featherstonehaugh': longer than the 15 characters of its field"},
        {{"--base", "X"}, "--base 'X': the base is A, B or C"},
        {{"--load", db.path("NONE.WRK").string()}, "cannot read " + db.path("NONE.WRK").string()},
        {{"--merge", db.name().string()}, db.name().string() + " is no SELECT work file"},
        {{"--base", "C"}, "relationship work file " + db.path("RELATION.WRK").string()},
    };
    for (const auto& c : cases) {
        auto args = std::vector<std::string>{"select", folder};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--save", save});
        const auto run = runTool(args);
        EXPECT_EQ(run.status, 1) << c.error;
        // The prefix "quorvine-db select: " is 20 characters long. Only the start of the line is
        // compared, so a reason may follow the expected text.
        EXPECT_EQ(run.err.substr(0, 20 + c.error.size()), "quorvine-db select: " + c.error);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(std::filesystem::exists(save)) << c.error;
    }
    // An option without its value is a usage fault, status 2, unlike a value that cannot be
    // understood.
    EXPECT_EQ(runTool({"select", folder, "--rule"}).status, 2);
    const auto missing = runTool({"select", db.path("NO FOLDER").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.find("quorvine-db select: cannot read "), 0u) << missing.err;
}

TEST(SelectTool, ASetOfAnotherNameFileIsRefused) {
    testing_support::TempDir dir;
    writeTree(Tree::Demo, dir / "demo");
    writeTree(Tree::Kennedy, dir / "kennedy");
    const auto set = (dir / "DEMO.WRK").string();
    // With no rule given, saving still succeeds; the set is then offered to a different database.
    ASSERT_EQ(runTool({"select", (dir / "demo").string(), "--save", set}).status, 0);
    for (const auto* option : {"--load", "--merge", "--and", "--exclude"}) {
        const auto run = runTool({"select", (dir / "kennedy").string(), option, set});
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_EQ(run.err, "quorvine-db select: " + set +
                               " holds a selection of another NAME file, or of another size of "
                               "it\n");
    }
}

TEST(SelectTool, SaveReplacesOnlyASelectWorkFileAndOnlyWithForce) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    const auto folder = db.dir.path().string();
    const auto set = db.path("SET.WRK").string();
    ASSERT_EQ(runTool({"select", folder, "--rule", "sex=M", "--save", set}).status, 0);
    const auto men = fileText(set);
    const auto again = runTool({"select", folder, "--rule", "sex=F", "--save", set});
    EXPECT_EQ(again.status, 1);
    // This refusal starts with the bare program name, without `select`, unlike the one for a file
    // of the wrong kind below.
    EXPECT_EQ(again.err, "quorvine-db: " + set + " exists; give --force to replace it\n");
    EXPECT_EQ(fileText(set), men);
    EXPECT_EQ(runTool({"select", folder, "--rule", "sex=F", "--save", set, "--force"}).status, 0);
    EXPECT_NE(fileText(set), men);

    const auto names = fileText(db.name());
    // Here --force does not help: the target is the database's own NAME file, and only a SELECT
    // work file may be replaced.
    const auto slip = runTool({"select", folder, "--save", db.name().string(), "--force"});
    EXPECT_EQ(slip.status, 1);
    EXPECT_EQ(slip.err, "quorvine-db select: " + db.name().string() +
                            " is no SELECT work file; it is not replaced\n");
    EXPECT_EQ(fileText(db.name()), names);
}

TEST(SelectTool, SelectAndReportExplainThemselvesAndAreListed) {
    const auto list = runTool({"--help"});
    for (const std::string command : {"select", "report"}) {
        EXPECT_TRUE(list.outHas("  " + command + " DB [")) << command;
        const auto help = runTool({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_TRUE(help.outHas("usage: quorvine-db " + command + " DB")) << command;
        const auto usage = runTool({command});
        EXPECT_EQ(usage.status, 2) << command;
        // Finding the text at position 0 means the usage line comes first, with no program prefix
        // before it.
        EXPECT_EQ(usage.err.find("usage: quorvine-db " + command + " DB"), 0u) << usage.err;
    }
}

} // namespace
