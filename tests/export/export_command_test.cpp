// `quorvine-db export`: what it reads, what it refuses and what it writes.
#include "dbkit/select_writer.hpp"
#include "export/export_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using export_tests::count;
using export_tests::ExportDatabase;
using tool_tests::runTool;
namespace fs = std::filesystem;

// The folder holds a good database, so what fails here is the command line and not the data.
// Status 2 is for arguments that do not fit the usage; the tests below expect 1 where the command
// line has the right shape but its content or the work is refused.
TEST(ExportCommand, WrongArgumentsAreAUsageError) {
    ExportDatabase db;
    const auto folder = db.dir.path().string();
    // Each list is one whole command line after the program's name. Between them they lack the
    // database or the format, give an unknown value or option, name two databases, leave
    // `--select` without its value, and give `--format` twice. `--order name` is refused although
    // `--order index` is accepted further down.
    const std::vector<std::vector<std::string>> cases = {
        {"export"},
        {"export", folder},
        {"export", folder, "--format", "pdf"},
        {"export", folder, "--format", "csv", "--order", "name"},
        {"export", folder, "--format", "csv", "--living", "hide"},
        {"export", folder, folder, "--format", "csv"},
        {"export", folder, "--format", "csv", "--select"},
        {"export", folder, "--format", "csv", "--colour"},
        {"export", folder, "--format", "csv", "--format", "html"},
    };
    for (const auto& args : cases) {
        const auto run = runTool(args);
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_TRUE(run.err.starts_with("usage: quorvine-db export DB")) << run.err;
        // Together with the check of how the text starts, one newline means that the usage line is
        // the whole message.
        EXPECT_EQ(count(run.err, "\n"), 1u) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// The three places fail at different depths: a path that does not exist, a folder without database
// files, and a file that is there but cannot be read as a session block.
TEST(ExportCommand, AMissingOrDamagedFileIsOneLineAndNothingIsWritten) {
    ExportDatabase db;
    fs::create_directory(db.dir / "empty");
    { std::ofstream(db.dir / "bad.blk") << "not a block"; }
    const auto out = db.dir / "out.csv";
    // `message` holds only the start of what is expected after the command's name, so the wording
    // that follows it may change without breaking the test.
    const struct {
        std::string where;
        std::string message;
    } cases[] = {
        {(db.dir / "nowhere").string(),
         "cannot read " + (db.dir / "nowhere").string() + ": No such file or directory"},
        {(db.dir / "empty").string(), "NAME file "},
        {(db.dir / "bad.blk").string(), (db.dir / "bad.blk").string() + " is no session block: "},
    };
    for (const auto& c : cases) {
        const auto run = runTool({"export", c.where, "--format", "csv", "-o", out.string()});
        EXPECT_EQ(run.status, 1) << c.where;
        EXPECT_TRUE(run.err.starts_with("quorvine-db export: " + c.message)) << run.err;
        EXPECT_EQ(count(run.err, "\n"), 1u) << run.err;
        // The cases share one output path, and it must still be absent after each failure: a file
        // left by the first case would fail the later ones as well.
        EXPECT_FALSE(fs::exists(out));
    }
    // Without `-o` the export goes to standard output, where nothing can be taken back. The empty
    // `out` therefore shows that the missing file is noticed before the first GEDCOM line is
    // printed.
    fs::remove(db.dir / "MISC.DAT");
    const auto noMisc = db.exportAs("gedcom");
    EXPECT_EQ(noMisc.status, 1);
    EXPECT_TRUE(noMisc.err.starts_with("quorvine-db export: MISC file ")) << noMisc.err;
    EXPECT_TRUE(noMisc.out.empty());
}

// A title is text: bytes that are no UTF-8 are refused as the report refuses them, before
// anything is read or written.
TEST(ExportCommand, ATitleThatIsNotUtf8IsRefusedAsTheReportRefusesIt) {
    ExportDatabase db;
    const auto folder = db.dir.path().string();
    const auto out = db.dir / "out.html";
    // Three ways to break UTF-8: a lone FC, which is no valid byte there, a lead byte C3 with
    // nothing after it, and ED A0 80, which has the form of a three-byte character but encodes a
    // surrogate, which UTF-8 forbids.
    for (const std::string title : {"Die M\xFCller", "cut \xC3", "\xED\xA0\x80 surrogate"}) {
        SCOPED_TRACE(title);
        const auto report = runTool({"report", folder, "--title", title, "-o", out.string()});
        // This has to stop the test: with an empty `err`, `find` gives npos, npos + 2 wraps round
        // to 1, and `substr(1)` of an empty string throws.
        ASSERT_EQ(report.status, 1);
        // Drops the report's own prefix up to the first ": ", so that the rest, newline included,
        // can be expected word for word behind the export's prefix.
        const auto why = report.err.substr(report.err.find(": ") + 2);
        const auto run = db.exportAs("html", {"--title", title, "-o", out.string()});
        EXPECT_EQ(run.status, report.status);
        EXPECT_EQ(run.err, "quorvine-db export: " + why);
        EXPECT_TRUE(why.starts_with("--title '")) << why;
        EXPECT_FALSE(fs::exists(out));
    }
    // The same name with ü as C3 BC passes, so it is the broken bytes that are refused and not
    // letters outside ASCII.
    EXPECT_EQ(db.exportAs("html", {"--title", "Die M\xC3\xBCller", "-o", out.string()}).status, 0);
}

TEST(ExportCommand, AnExistingFileIsReplacedOnlyWithForceAndDashIsStandardOutput) {
    ExportDatabase db;
    const auto out = db.dir / "out.ged";
    { std::ofstream(out) << "old"; }
    const auto refused = db.exportAs("gedcom", {"-o", out.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("exists; give --force to replace it"), std::string::npos);
    // The message alone would not show that the old file survived; its content has to be unchanged
    // too.
    EXPECT_EQ(testing_support::fileText(out), "old");

    ASSERT_EQ(db.exportAs("gedcom", {"-o", out.string(), "--force"}).status, 0);
    const auto written = testing_support::fileText(out);
    // A file, `-o -` and no `-o` at all must give the same bytes, so the header and trailer checks
    // below, made on the file's text, hold for all three.
    const auto toStdout = db.exportAs("gedcom", {"-o", "-"});
    ASSERT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, written);
    EXPECT_EQ(db.exportAs("gedcom").out, written);
    // The text stops after VERS so that the test does not depend on the program's version number.
    EXPECT_TRUE(written.starts_with("0 HEAD\n1 SOUR QUORVINE\n2 VERS "));
    EXPECT_NE(written.find("1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"),
              std::string::npos);
    EXPECT_TRUE(written.ends_with("0 TRLR\n"));

    // Not even --force lets a slip of -o take a file of the database.
    const auto name = db.dir / "NAME.DAT";
    const auto before = testing_support::fileText(name);
    // The refusal has to come before the file is opened for writing, because opening it with
    // truncation would already lose the names. That is why the bytes are compared as well as the
    // message.
    const auto slip = db.exportAs("csv", {"-o", name.string(), "--force"});
    EXPECT_EQ(slip.status, 1);
    EXPECT_EQ(slip.err, "quorvine-db export: " + name.string() +
                            " is a file of the database; it is not replaced\n");
    EXPECT_EQ(testing_support::fileText(name), before);
}

TEST(ExportCommand, AnOutputThatCannotBeWrittenFailsAndLeavesNothingBehind) {
    ExportDatabase db;
    const auto folder = db.dir.path().string();
    for (const std::string format : {"csv", "gedcom", "html"}) {
        SCOPED_TRACE(format);
        // A stream without a buffer has its bad bit set from the start, so the export can learn of
        // the failure only by checking the stream's state.
        std::ostream refusing(nullptr); // every write fails
        std::ostringstream err;
        const std::vector<std::string> toStdout = {"export", folder, "--format", format, "-o", "-"};
        // Calls the tool directly, because this case needs its own output stream in place of a
        // captured one.
        EXPECT_EQ(qdb::runTool(toStdout, {refusing, err}), 1);
        EXPECT_EQ(err.str(), "quorvine-db export: cannot write to standard output\n");

        const auto nowhere = db.dir / "missing" / ("out." + format);
        const auto run = db.exportAs(format, {"-o", nowhere.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.starts_with("quorvine-db export: cannot write ")) << run.err;
        EXPECT_EQ(count(run.err, "\n"), 1u) << run.err;
        // The export must not create the missing parent folder on its way to failing.
        EXPECT_FALSE(fs::exists(nowhere.parent_path()));
    }
}

// The marks stand in ID order, `marks[0]` for ID 1. The stamp keeps its default, which fits the
// database that the fixture writes; the test below changes it to get a mismatch.
dbkit::SelectSpec selectionOf(std::vector<std::uint8_t> marks) {
    dbkit::SelectSpec spec;
    spec.marks = std::move(marks);
    spec.selectedCount = static_cast<std::int16_t>(spec.marks.size());
    return spec;
}

TEST(ExportCommand, ASelectWorkFileGivesItsMarksAndOneOfAnotherNameFileIsUnmatched) {
    ExportDatabase db;
    const auto select = db.dir / "SELECT.WRK";
    // 1 selected, 3 its child, 4 a child of 3; the rest not marked.
    ASSERT_TRUE(dbkit::encodeSelectFile(selectionOf({1, 0, 2, 2, 0, 0, 0, 0})).write(select));
    const auto run = db.exportAs("csv", {"--select", select.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Four line ends are the heading and three rows: people with mark 0 get no row. Mark 1 comes
    // out as "selected" and mark 2 as "child".
    EXPECT_EQ(count(run.out, "\r\n"), 4u);
    EXPECT_TRUE(run.out.find("\r\n1,selected,Smith,") != std::string::npos) << run.out;
    EXPECT_TRUE(run.out.find("\r\n3,child,") != std::string::npos) << run.out;
    EXPECT_TRUE(run.out.find("\r\n4,child,Smith,Peter,") != std::string::npos) << run.out;

    // In GEDCOM a marriage with one exported partner is kept for its exported child, without
    // the partner who is not exported: John's (Anna is not exported) and 3's (8 is not).
    const auto gedcom = db.exportAs("gedcom", {"--select", select.string(), "--living", "keep"});
    ASSERT_EQ(gedcom.status, 0) << gedcom.err;
    EXPECT_EQ(count(gedcom.out, " INDI\n"), 3u);
    EXPECT_EQ(count(gedcom.out, " FAM\n"), 2u);
    EXPECT_NE(gedcom.out.find("0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n1 MARR\n2 DATE 1 JUN 1874\n"),
              std::string::npos)
        << gedcom.out;
    EXPECT_NE(gedcom.out.find("0 @F2@ FAM\n1 HUSB @I3@\n1 CHIL @I4@\n1 MARR\n2 DATE 1905\n"),
              std::string::npos)
        << gedcom.out;
    EXPECT_EQ(gedcom.out.find("@I2@"), std::string::npos);
    EXPECT_EQ(gedcom.out.find("@I8@"), std::string::npos);

    // F6 refuses a set saved from another NAME file: another stamp, or another size.
    auto otherStamp = selectionOf({1, 1, 1, 1, 1, 1, 1, 1});
    otherStamp.stamp[0] ^= 0xFF;
    for (const auto& spec : {otherStamp, selectionOf({1, 1, 1})}) {
        ASSERT_TRUE(dbkit::encodeSelectFile(spec).write(select));
        const auto refused = db.exportAs("csv", {"--select", select.string()});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, "quorvine-db export: " + select.string() +
                                   ": Unmatched NAME & Select Work Files (it was saved from "
                                   "another NAME file)\n");
        EXPECT_TRUE(refused.out.empty());
    }
    { std::ofstream(select, std::ios::trunc) << "W garbage"; }
    const auto invalid = db.exportAs("csv", {"--select", select.string()});
    EXPECT_EQ(invalid.status, 1);
    EXPECT_NE(invalid.err.find("Invalid SELECT Work File"), std::string::npos) << invalid.err;
    const auto missing = db.exportAs("csv", {"--select", (db.dir / "none.wrk").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos) << missing.err;
}

TEST(ExportCommand, TheLivingAreMaskedOrLeftOutOfTheGedcomWithTheirLinks) {
    ExportDatabase db;
    // 4 (born 30 years ago), 5 (28 years ago) and 6 (undated, their child) may be alive.
    const auto masked = db.exportAs("gedcom");
    ASSERT_EQ(masked.status, 0) << masked.err;
    // A NAME line ends with the surname's closing slash, so this counts people: masking hides
    // details but removes nobody.
    EXPECT_EQ(count(masked.out, "/\n"), db.family.people.size());
    EXPECT_EQ(count(masked.out, "1 NAME Living /"), 3u);
    EXPECT_EQ(masked.out.find("Peter"), std::string::npos);
    // Leeds stands in Peter's birth place, his comment and his address, so one search covers three
    // places where he could leak.
    EXPECT_EQ(masked.out.find("Leeds"), std::string::npos);
    EXPECT_EQ(masked.out.find("Park Row"), std::string::npos);
    EXPECT_NE(masked.out.find("1 MARR Y\n"), std::string::npos) << "their marriage, undated";
    EXPECT_NE(masked.out.find("2 DATE 1 JUN 1874\n2 PLAC Cork, Ireland"), std::string::npos);

    const auto left = db.exportAs("gedcom", {"--living", "leave-out"});
    ASSERT_EQ(left.status, 0) << left.err;
    EXPECT_EQ(count(left.out, " INDI\n"), db.family.people.size() - 3);
    // The search is for the bare reference, which finds INDI records and the HUSB, WIFE and CHIL
    // links alike. 4, for one, would otherwise remain as a child in the family of 3 and 8.
    for (const auto* xref : {"@I4@", "@I5@", "@I6@"}) {
        EXPECT_EQ(left.out.find(xref), std::string::npos) << xref;
    }
    EXPECT_EQ(left.out.find("Living"), std::string::npos);

    const auto kept = db.exportAs("gedcom", {"--living", "keep"});
    EXPECT_NE(kept.out.find("1 NAME Peter /Smith/"), std::string::npos);
    EXPECT_NE(kept.out.find("3 ADR1 1 Park Row\n3 CITY Leeds\n2 PHON 0113 496 0000"),
              std::string::npos);
    // CSV keeps everyone unless told otherwise.
    EXPECT_NE(db.exportAs("csv").out.find(",Peter,"), std::string::npos);
    EXPECT_EQ(db.exportAs("csv", {"--living", "mask"}).out.find(",Peter,"), std::string::npos);
}

TEST(ExportCommand, IndexOrderFollowsTheIndexFileAndTheRelationshipWordsComeFromTheWorkFile) {
    ExportDatabase db;
    const auto byIndex = db.exportAs("csv", {"--order", "index"});
    ASSERT_EQ(byIndex.status, 0) << byIndex.err;
    std::vector<std::string> ids;
    std::istringstream rows(byIndex.out);
    std::string row;
    // Takes the heading row off, so that the loop collects only IDs, the text before a row's first
    // comma.
    std::getline(rows, row);
    while (std::getline(rows, row)) {
        ids.push_back(row.substr(0, row.find(',')));
    }
    // By surname, then given names: =cmd..., Brown, Jones, Lee, Müller, Smith (John, Peter, Tom).
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "5", "8", "7", "2", "1", "4", "6"}));

    testing_support::TempDir dir;
    ASSERT_EQ(runTool({"demo", (dir / "demo").string()}).status, 0);
    const auto demo = runTool({"export", (dir / "demo").string(), "--format", "csv"});
    ASSERT_EQ(demo.status, 0) << demo.err;
    // The comma before and the line end after make the word a whole field, the last one of its
    // row.
    EXPECT_NE(demo.out.find(",Father\r\n"), std::string::npos);
    EXPECT_NE(demo.out.find(",Mother\r\n"), std::string::npos);
    // The folder is read through its session block; the block itself names the same files.
    const auto byBlock =
        runTool({"export", (dir / "demo" / "SESSION.BLK").string(), "--format", "csv"});
    EXPECT_EQ(byBlock.status, 0) << byBlock.err;
    EXPECT_EQ(byBlock.out, demo.out);
}

} // namespace
