/*
 * Runs the relatives command on a relatives work file and a NAME file written into a temporary
 * folder, and compares its status, output and error text. One test covers the listing itself; the
 * others cover a damaged NAME file, a missing work file, and paths that are not plain files. Where
 * dump is run on the same path, the two commands are held to a matching view of the file.
 */
#include "dbkit/work_writer.hpp"
#include "tool_fixture.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using tool_tests::runTool;
using tool_tests::SmallDatabase;

// The relative index also has a slot for individualCount + 1, which no NAME record fills.
TEST(Relatives, ListsOnlyTheIndividualsOfTheNameFile) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    dbkit::WorkSpec spec;
    spec.rootId = 3;
    // ID 3 is in both lists but gets one line, as the root. ID 7 is one past the six individuals
    // of the NAME file and gets none, so the third group yields only the sister, 4.
    spec.lists = {{0, {{3}}}, {-1, {{1, 2}, {3, 4, 7}}}};
    ASSERT_TRUE(dbkit::writeWorkFile(db.path("RELATION.WRK"), spec));
    const auto run = runTool(
        {"relatives", db.path("RELATION.WRK").string(), "--name", db.name().string(), "--tsv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "id\trelationship\tname\n"
                       "3\troot\tSMITH, Jos\u00e9\n"
                       "1\tFather\tSMITH, John\n"
                       "2\tMother\tM\u00fcLLER, Anna\n"
                       "4\tSister\tSMITH, Mary\n");
}

// A NAME file that cannot hold what its header says is refused, as quorvine refuses it, while
// the dump still shows what is there and names the damage.
TEST(Relatives, RefusesANameFileShorterThanItsHeaderSays) {
    // With 350 bytes, 250 are left after the 100-byte header, which is room for two whole records
    // and not for the six that the header counts.
    const struct {
        std::size_t size;
        std::string reason;
    } cases[] = {
        {5, "the header is cut short: 5 of 100 bytes"},
        {350, "the header counts 6 individuals but the file holds 2"},
    };
    for (const auto& c : cases) {
        SmallDatabase db;
        // The image is cut in memory before write() puts it on disk, so the header keeps its old
        // count.
        db.images.name.truncate(c.size);
        ASSERT_TRUE(db.write());
        dbkit::WorkSpec spec;
        spec.rootId = 1;
        spec.lists = {{0, {{1}}}};
        ASSERT_TRUE(dbkit::writeWorkFile(db.path("RELATION.WRK"), spec));
        const auto run =
            runTool({"relatives", db.path("RELATION.WRK").string(), "--name", db.name().string()});
        EXPECT_EQ(run.status, 1) << c.reason;
        EXPECT_TRUE(run.out.empty()) << c.reason;
        EXPECT_EQ(run.err, "quorvine-db relatives: NAME file " + db.name().string() + ": " +
                               c.reason + "\n");
        // Only the words "cut short" are looked for, since dump also prints what it could still
        // read.
        const auto dump = runTool({"dump", db.name().string()});
        EXPECT_NE(dump.out.find("cut short"), std::string::npos) << dump.out;
    }
}

// The paths in a message are shown as every command shows them: letters of UTF-8 as they are,
// control bytes escaped.
TEST(Relatives, NamesTheFileThatCannotBeReadAsGiven) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    // The work file is never written; its name has letters outside ASCII, which must come back in
    // the message unchanged.
    const auto work = db.path("Verwandte f\u00fcr Jos\u00e9.WRK").string();
    const auto run = runTool({"relatives", work, "--name", db.name().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quorvine-db relatives: work file " + work + ": No such file or directory\n");
}

TEST(Relatives, RefusesWhatIsNotAPlainFileAsDumpDoes) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    dbkit::WorkSpec spec;
    spec.rootId = 1;
    spec.lists = {{0, {{1}, {3, 4}}}};
    ASSERT_TRUE(dbkit::writeWorkFile(db.path("RELATION.WRK"), spec));
    const auto pipe = db.path("pipe");
    // Opening a pipe that has no writer blocks a plain read, so a command that opened it before
    // checking its kind would hang here instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto work = db.path("RELATION.WRK").string();
    const auto name = db.name().string();
    const auto folder = db.dir.path().string();
    const struct {
        std::string work;
        std::string name;
        std::string refused;
        const char* why;
    } cases[] = {
        {pipe.string(), name, pipe.string(), " is not a plain file"},
        {work, pipe.string(), pipe.string(), " is not a plain file"},
        {folder, name, folder, " is a directory"},
        {work, folder, folder, " is a directory"},
    };
    // Each bad path is tried once as the work file and once as the NAME file, with the other
    // argument valid, so the message must name the one at fault.
    for (const auto& c : cases) {
        const auto run = runTool({"relatives", c.work, "--name", c.name});
        EXPECT_EQ(run.status, 1) << c.refused;
        EXPECT_TRUE(run.out.empty()) << c.refused;
        const auto message = "quorvine-db: " + c.refused + c.why + "\n";
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(runTool({"dump", c.refused}).err, message);
    }
}

} // namespace
