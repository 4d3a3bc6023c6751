/*
 * Checks the report command against the report that the interactive program makes with F5. The
 * main test scripts the keys for one selection and set of answers, runs the program into its
 * REPORT file, then gives the command the equivalent arguments and compares the results. The other
 * tests cover the odd and even page options, the refusals with their messages and untouched files,
 * and the difference between output to a pipe and to a terminal. Database, option file and saved
 * selection share one temporary folder and must be written before the run that reads them.
 */
#include "batch_fixture.hpp"
#include "options/option_file.hpp"
#include "options/option_string.hpp"
#include "quorvine-db/report_command.hpp"
#include "report/report_fixture.hpp"
#include "rule_screen_keys.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace scan = platform::scan;
using namespace tool_tests;

// `report` (the words after its name) with "today" the screens' fixed day.
ToolRun report(std::vector<std::string> args, bool onTerminal = false) {
    // The command writes to string streams, so whether it faces a terminal is passed in as a flag
    // and not found out from the streams.
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.status = qdb::runReport(args, {out, err, onTerminal}, testing_support::FixedClock{});
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The options of the second report: an outside margin, so that F5 asks for odd or even pages,
// and page numbers.
void writeMarginOptions(const std::filesystem::path& folder) {
    auto optionString = options::defaultOptionString(80);
    // Starting from the default string leaves every option but these three as it is without an
    // option file.
    report_testing::setOptions(optionString, "IMG=6 OMG=2 PPG=Y");
    ASSERT_TRUE(options::writeOptionFile(folder / "QUORVINE.OPT", optionString));
}

// One report made twice: by F5 into the REPORT file and by `report -o`.
struct SameReport {
    // Shown in the trace when a comparison fails.
    const char* what;
    bool marginOptions;
    // The keys before F5: the selection.
    void (*selectKeys)(testing_support::ScriptedKeys&);
    // The select command that saves the same selection into SET.WRK, when there is one.
    std::vector<std::string> select;
    // Must ask for the same order as --order in args: "2" goes with id, "1" with index.
    const char* order; // the key at the order question
    // The keys from the page-range questions to the title field's end.
    void (*answers)(testing_support::ScriptedKeys&);
    // The same answers as command-line words; the folder and any --select are put in front by the
    // test.
    std::vector<std::string> args;
};

// Each entry states one report twice, as keys and as arguments, so a change to one side needs the
// matching change to the other.
const SameReport Reports[] = {
    {"everyone in ID order",
     false,
     [](testing_support::ScriptedKeys&) {},
     {},
     "2",
     // From the beginning, the wider line, the title as it is.
     [](testing_support::ScriptedKeys& keys) { keys.type("yy").enter(); },
     {"--order", "id", "--wide", "cut"}},
    {"a rule's selection with relatives, in INDEX order, even pages from page 2, a title",
     true,
     [](testing_support::ScriptedKeys& keys) {
         // The second rule fills just the low birth date, 00-00-1900 in month-day-year form, as
         // born=1900.. leaves the high end open. The relatives are typed in small letters here and
         // given as AC to the command.
         keys.scan(scan::F3);
         editRules(keys, {{{Surname, "~SMITH"}}, {{LowBirth, "00-00-1900"}}});
         keys.type("3y").type("ac").enter().type(" ").escape();
     },
     {"--rule", "surname=~SMITH", "--rule", "born=1900..", "--also", "AC"},
     "1",
     [](testing_support::ScriptedKeys& keys) {
         // The outside margin brings in the odd or even question, so there is one answer more than
         // in the entry above: 3 for even pages, n for not from the beginning, 2 as the first
         // page, y for the wider line.
         keys.type("3").type("n").type("   2").enter().type("y");
         keys.type("Die Familie").scan(scan::CtrlEnd).enter();
     },
     {"--order", "index", "--even", "--first-page", "2", "--title", "Die Familie", "--wide",
      "cut"}},
};

TEST(ReportTool, WritesTheBytesF5WritesToTheReportFileForTheSameAnswers) {
    for (const auto tree : {Tree::Demo, Tree::Kennedy}) {
        for (const auto& same : Reports) {
            SCOPED_TRACE(std::string(nameOf(tree)) + ": " + same.what);
            report_testing::ReportProgram f;
            writeTree(tree, f.folder.path());
            // This has to happen before either run, as both take their options from this folder.
            if (same.marginOptions) {
                writeMarginOptions(f.folder.path());
            }
            same.selectKeys(f.keys);
            f.keys.scan(scan::F5).type(same.order).type("3").enter();
            same.answers(f.keys);
            f.keys.type(" "); // END of REPORT...
            EXPECT_FALSE(f.run());
            // A key left over would mean that the program asked fewer questions than the script
            // answers, and the two reports would no longer rest on the same answers.
            EXPECT_EQ(f.keys.left(), 0u);

            const auto folder = f.folder.path().string();
            auto args = std::vector<std::string>{folder};
            // An entry without select words reports on everyone. Otherwise the select command
            // saves the set first, and the report reads it back through --select.
            if (!same.select.empty()) {
                const auto set = (f.folder / "SET.WRK").string();
                auto select = std::vector<std::string>{"select", folder};
                select.insert(select.end(), same.select.begin(), same.select.end());
                select.insert(select.end(), {"--save", set});
                ASSERT_EQ(runTool(select).status, 0);
                args.insert(args.end(), {"--select", set});
            }
            args.insert(args.end(), same.args.begin(), same.args.end());
            const auto toFile = args;
            auto run = report(args);
            ASSERT_EQ(run.status, 0) << run.err;
            const auto screen = fileText(f.folder / "REPORT.TXT");
            // Without a minimum size, two empty reports would count as equal.
            EXPECT_GT(screen.size(), 1000u);
            // This compares the readable form of both texts; the exact bytes are compared further
            // down, through the file.
            EXPECT_EQ(report_testing::readable(run.out), report_testing::readable(screen));

            auto fileArgs = toFile;
            fileArgs.insert(fileArgs.end(), {"-o", (f.folder / "BATCH.TXT").string()});
            run = report(fileArgs);
            ASSERT_EQ(run.status, 0) << run.err;
            // With -o the report goes to the file alone.
            EXPECT_TRUE(run.out.empty());
            EXPECT_EQ(fileText(f.folder / "BATCH.TXT"), screen);
        }
    }
}

// F5 asks about odd and even pages only when the options give an outside margin: without one,
// --odd and --even are answers to a question never asked, and every page is printed.
TEST(ReportTool, OddOrEvenPagesNeedAnOutsideMargin) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    const auto folder = db.dir.path().string();
    const auto all = report({folder, "--order", "id", "--wide", "cut"});
    ASSERT_EQ(all.status, 0) << all.err;
    // No option file exists yet, so --even must change nothing.
    EXPECT_EQ(report({folder, "--order", "id", "--wide", "cut", "--even"}).out, all.out);
    writeMarginOptions(db.dir.path());
    const auto even = report({folder, "--order", "id", "--wide", "cut", "--even"});
    ASSERT_EQ(even.status, 0) << even.err;
    // The full report is made again instead of using the earlier one: the new margins alone change
    // the text, so a difference from the earlier report would prove nothing about --even.
    EXPECT_NE(even.out, report({folder, "--order", "id", "--wide", "cut"}).out);
}

TEST(ReportTool, RefusalsAreOneLineWithStatus1AndWriteNothing) {
    SmallDatabase db;
    ASSERT_TRUE(db.write());
    const auto folder = db.dir.path().string();
    const auto out = db.path("OUT.TXT").string();
    const auto nobody = db.path("NOBODY.WRK").string();
    // A selection that matches no one is still saved with status 0; it is the report that refuses
    // it.
    ASSERT_EQ(runTool({"select", folder, "--rule", "given=Nobody", "--save", nobody}).status, 0);
    const auto notOptions = db.path("NOT.OPT").string();
    std::ofstream(notOptions) << "no options";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The rows also pin the order of the checks. The folder has no INDEX file, yet a bad --select
    // without --order is what gets reported, so the selection is looked at first. Likewise an
    // empty selection is named before the line width, although --wide is not given.
    const Case cases[] = {
        {{"--order", "id"},
         "the columns need a line of 112 characters but the page is 80 wide; --wide cut goes on "
         "with the wider line"},
        {{"--wide", "cut"}, "INDEX file " + db.path("INDEX.DAT").string() + ": "},
        {{"--order", "id", "--select", nobody}, "no individual is selected"},
        {{"--select", db.path("NONE.WRK").string()}, "cannot read " + db.path("NONE.WRK").string()},
        {{"--select", db.name().string()}, db.name().string() + " is no SELECT work file"},
        {{"--order", "id", "--options", notOptions}, notOptions + " is no option file"},
        {{"--order", "id", "--title", std::string(70, 'x')},
         "--title '" + std::string(70, 'x') + "': longer than the 66 characters of the title"},
    };
    for (const auto& c : cases) {
        auto args = std::vector<std::string>{folder};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"-o", out});
        const auto run = report(args);
        EXPECT_EQ(run.status, 1) << c.error;
        // The prefix "quorvine-db report: " is 20 characters long. Only the start is compared,
        // because the INDEX and NONE.WRK messages go on with a reason.
        EXPECT_EQ(run.err.substr(0, 20 + c.error.size()), "quorvine-db report: " + c.error);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.error;
    }

    const auto names = fileText(db.name());
    // Even --force does not let the output replace a file that the report is made from.
    const auto slip =
        report({folder, "--order", "id", "--wide", "cut", "-o", db.name().string(), "--force"});
    EXPECT_EQ(slip.status, 1);
    EXPECT_EQ(slip.err, "quorvine-db report: " + db.name().string() +
                            " is a file of the database; it is not replaced\n");
    EXPECT_EQ(fileText(db.name()), names);

    // The unnamed stream closes at the end of this statement, so the old text is on disk before
    // the command looks. The refusals above left no such file behind.
    std::ofstream(out) << "an old report";
    const auto kept = report({folder, "--order", "id", "--wide", "cut", "-o", out});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "quorvine-db: " + out + " exists; give --force to replace it\n");
    EXPECT_EQ(fileText(out), "an old report");
    EXPECT_EQ(report({folder, "--order", "id", "--wide", "cut", "-o", out, "--force"}).status, 0);
    EXPECT_NE(fileText(out), "an old report");
}

// A name holding an escape sequence and a letter of code page 437: a pipe gets the file's own
// bytes, a terminal the characters the screen shows for them, and nothing that acts on it.
TEST(ReportTool, StandardOutputOnATerminalShowsTheReportAsTheScreenDoes) {
    dbkit::FamilyBuilder b;
    // In code page 437 the byte 0x89 is ë. The report prints the surname in capitals but leaves
    // this letter small, hence ZO followed by the same byte.
    b.add("Zo\x89", "\x1B]0;owned\x07\x1B[2J", 'F');
    testing_support::TempDir dir;
    ASSERT_TRUE(dbkit::writeImages(dir.path(), dbkit::encodeDatabase(b.family()).image.value()));
    const std::vector<std::string> args{dir.path().string(), "--order", "id", "--wide", "cut"};

    const auto piped = report(args);
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(piped.outHas("ZO\x89, \x1B]0;owned\x07\x1B[2J")) << piped.out;
    // Makes sure that the piped report has a form feed, or its absence on the terminal would show
    // nothing.
    EXPECT_NE(piped.out.find('\f'), std::string::npos);

    const auto shown = report(args, true);
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_TRUE(shown.outHas("ZOë, ←]0;owned•←[2J")) << shown.out;
    for (const char control : {'\x1B', '\x07', '\f'}) {
        EXPECT_EQ(shown.out.find(control), std::string::npos) << int(control);
    }
    // On the terminal each form feed becomes a line break: 60 line breaks and 2 form feeds in the
    // pipe make 62 line breaks on the screen.
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'),
              std::count(piped.out.begin(), piped.out.end(), '\n') +
                  std::count(piped.out.begin(), piped.out.end(), '\f'));
}

} // namespace
