/*
 * Runs the relatives command inside the test process through qdb::runTool and checks its status,
 * output and error text. The fixture first writes a family's work and NAME files into its own
 * directory, and the tests pass those paths or unsuitable ones. Status 0 goes with a listing or
 * the help, 1 with a file that cannot be used and 2 with wrong arguments.
 */
#include "kin_family.hpp"
#include "quorvine-db/tool.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

struct Run {
    int status;
    std::string out;
    std::string err;
};

// args is a copy, so the command name can go in front without changing the caller's list.
Run relatives(std::vector<std::string> args) {
    args.insert(args.begin(), "relatives");
    std::ostringstream out;
    std::ostringstream err;
    const int status = qdb::runTool(args, {out, err});
    return {status, out.str(), err.str()};
}

class RelativesCommand : public testing::Test {
  protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without its
    // files.
    void SetUp() override { ASSERT_TRUE(kin_family::write(dir.path())); }
    std::string work() const { return (dir / "RELATION.WRK").string(); }
    std::string name() const { return (dir / "NAME.DAT").string(); }

    testing_support::TempDir dir;
};

TEST_F(RelativesCommand, NamesEveryRelativeUnderBothRules) {
    // The two calls put the options on different sides of the work file, so their order is tested
    // along with the rules.
    const auto common = relatives({work(), "--name", name(), "--tsv"});
    const auto civil = relatives({"--civil", "--tsv", work(), "--name", name()});
    ASSERT_EQ(common.status, 0) << common.err;
    ASSERT_EQ(civil.status, 0) << civil.err;
    // civil is null where both rules agree. One word can mean different relatives: 2Cousin is id
    // 13 under the common rule but id 9 under the civil one. Rows run by id, with the root, 10,
    // taken out and put first.
    const struct {
        const char* common;
        const char* civil;
    } lines[] = {
        {"1\tggFather\tSMITH, Adam", nullptr},
        {"2\tggMother\tSMITH, Eve", nullptr},
        {"3\tgFather\tSMITH, Bob", nullptr},
        {"4\tgMother\tM\u00fcLLER, Ren\u00e9e", nullptr},
        {"5\tgUncle\tSMITH, Dan", nullptr},
        {"6\tFather\tSMITH, Ed", nullptr},
        {"7\tMother\tBROWN, Fay", nullptr},
        {"8\tAunt\tSMITH, Gina", nullptr},
        {"9\t1C1R\tSMITH, Hal", "9\t2Cousin\tSMITH, Hal"},
        {"11\tSister\tSMITH, Jane", nullptr},
        {"12\tCousin\tSMITH, Kim", "12\t1Cousin\tSMITH, Kim"},
        {"13\t2Cousin\tSMITH, Len", "13\t3Cousin\tSMITH, Len"},
        {"14\tSon\tSMITH, Max", nullptr},
        {"15\tNephew\tSMITH, Ned", nullptr},
        {"16\t1C1R\tSMITH, Ola", "16\t2Cousin\tSMITH, Ola"},
        {"17\t2C1R\tSMITH, Pam", "17\t4Cousin\tSMITH, Pam"},
        {"18\tgSon\tSMITH, Quin", nullptr},
        {"19\tgNiece\tSMITH, Rose", nullptr},
        {"21\t1C2R\tSMITH, Tom", "21\t3Cousin\tSMITH, Tom"},
    };
    // A header row, then the root.
    std::string expectCommon = "id\trelationship\tname\n10\troot\tSMITH, Ian\n";
    // Both listings share the header and the root row, so the copy is made before the other rows
    // are added.
    std::string expectCivil = expectCommon;
    for (const auto& line : lines) {
        expectCommon += std::string(line.common) + "\n";
        expectCivil += std::string(line.civil ? line.civil : line.common) + "\n";
    }
    EXPECT_EQ(common.out, expectCommon);
    EXPECT_EQ(civil.out, expectCivil);
}

// The id is set right in 5 columns; after two blanks comes the word in 12 columns, its full width,
// then two more blanks and the name.
TEST_F(RelativesCommand, AlignsATableWithAHeadingUnderTheRoot) {
    const auto run = relatives({work(), "--name", name()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string root, heading, first, second;
    std::getline(lines, root);
    std::getline(lines, heading);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(root, "Relatives of 10 SMITH, Ian");
    EXPECT_EQ(heading, "   ID  RELATION      NAME");
    EXPECT_EQ(first, "    1  ggFather      SMITH, Adam");
    EXPECT_EQ(second, "    2  ggMother      SMITH, Eve");
}

TEST_F(RelativesCommand, RefusesWrongArgumentsWithStatus2) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{},
                                               {work()},
                                               {"--name", name()},
                                               {work(), "--name"},
                                               {work(), "--name", name(), "x"},
                                               {work(), "--name", name(), "--csv"}}) {
        const auto run = relatives(args);
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_TRUE(run.out.empty());
        // rfind with position 0 can match at the start alone, so it tests for a prefix.
        EXPECT_EQ(run.err.rfind("usage: quorvine-db relatives WORKFILE", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    }
}

// One line on standard error names the file and the reason, with nothing listed.
TEST_F(RelativesCommand, TellsWhyAFileCannotBeUsed) {
    // The copy differs from the family's work file in its stamp alone, so the refusal can come
    // from nothing else.
    dbkit::WorkSpec stranger = kin_family::workFile();
    stranger.stamp = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(dbkit::writeWorkFile(dir / "OTHER.WRK", stranger));
    const auto missingName = (dir / "MISSING.DAT").string();
    const auto missingWork = (dir / "MISSING.WRK").string();
    const auto other = (dir / "OTHER.WRK").string();
    // The second and fourth rows pass existing files of the wrong kind, which must be told apart
    // from missing ones.
    const struct {
        std::string work;
        std::string name;
        std::string line;
    } cases[] = {
        {work(), missingName, "NAME file " + missingName + ": No such file or directory"},
        {work(), work(), "NAME file " + work() + ": not a NAME file"},
        {missingWork, name(), "work file " + missingWork + ": No such file or directory"},
        {name(), name(), "work file " + name() + ": not a relationship work file"},
        {other, name(), "work file " + other + ": its stamp differs from the NAME file's"},
    };
    for (const auto& c : cases) {
        const auto run = relatives({c.work, "--name", c.name});
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_TRUE(run.out.empty()) << c.line;
        // Comparing the whole text also rules out a second line.
        EXPECT_EQ(run.err, "quorvine-db relatives: " + c.line + "\n");
    }
}

// Help needs no data files, so a plain TEST does; its text goes to standard output.
TEST(RelativesHelp, DescribesTheCommand) {
    const auto run = relatives({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("relatives WORKFILE --name NAMEFILE [--civil] [--tsv]"),
              std::string::npos);
}

} // namespace
