// The report engine alone, with no console and no keys: the same REPORT bytes as F5 writes,
// the lines a sink is given, the wide-page policy, and pauses decided by a control.
#include "report/engine_run.hpp"
#include "report/report_families.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using report::LineKind;
using report_testing::BareOptions;
using report_testing::EngineRun;
using report_testing::PagingOptions;
namespace families = report_families;

// Lines made by other threads, in shares of one individual and of two, and by more threads
// than there are shares.
const report::LineMaking ThreadedMakings[] = {{3, 1}, {2, 2}, {16, 1}};

// Keeps every line it is given, its columns as text.
class MemorySink final : public report::ReportSink {
  public:
    // Owns its strings, so the lines can still be compared with those of another run after the
    // report has ended.
    struct Line {
        LineKind kind;
        int id;
        int listedId;
        std::string text;
        std::vector<std::pair<report::ColumnKind, std::string>> columns;
    };

    // Not reached when the report is refused as too wide or has nobody to list; the tests read
    // `begun` to tell that nothing was sent.
    void begin(const report::ReportStart& start) override {
        begun = true;
        lineWidth = start.layout.lineWidth;
    }
    void line(const report::SinkLine& line) override {
        // Or-ed with its earlier value, so a single line from a foreign thread stays recorded
        // whatever follows.
        calledElsewhere = calledElsewhere || std::this_thread::get_id() != owner;
        Line kept{line.kind(), line.id(), line.listedId(), std::string(line.text()), {}};
        for (int i = 0; i < line.columnCount(); ++i) {
            const auto column = line.column(i);
            kept.columns.emplace_back(column.kind, std::string(column.text));
        }
        lines.push_back(std::move(kept));
    }
    void end() override { ended = true; }
    // This sink does not ask for the report to stop, so an early end has to come from the engine
    // or the control.
    bool abandoned() const override { return false; }

    bool begun = false;
    bool ended = false;
    int lineWidth = 0;
    std::vector<Line> lines;
    // Whether a line came on another thread than the sink's maker.
    const std::thread::id owner = std::this_thread::get_id();
    bool calledElsewhere = false;
};

TEST(ReportEngine, WritesTheSameReportFileAsF5WithTheSameAnswers) {
    struct Case {
        const char* name; // the expected file F5 writes (see ReportFile.IsWhatTheOptionsAskFor)
        std::function<dbkit::Family()> family;
        std::string settings;
        // Cases that give no length use 30; pages_too_short goes down to 4.
        int formsLength = 30;
    };
    const Case cases[] = {
        {"columns_dates_spouse_lines", families::kellers,
         BareOptions + "PRID=Y PPID=Y PMDT=Y PAGE=Y PBDT=Y PDDT=Y PPLN=Y PSPN=Y PW=173"},
        {"spouses_a", families::thriceMarried, BareOptions + "PRID=Y PMDT=Y PAGE=Y PSPN=A PW=63",
         40},
        {"comments_a", families::commented, BareOptions + "PRID=Y PCOM=A PSPN=Y PW=40"},
        {"brackets_y", families::bracketedComments, BareOptions + "NFW=20 PCOM=Y PBKT=Y PW=31", 60},
        {"addresses_wide_own_line", families::addresses, BareOptions + "PRES=Y PW=60"},
        {"page_wider_than_the_line", families::kellers, BareOptions + "PRID=Y PW=999"},
        {"pages_numbered", families::twelve, PagingOptions + "PPG=Y FPG=7", 12},
        {"pages_too_short", families::twelve, PagingOptions + "PPG=Y", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRun run;
        run.open(c.family(), c.settings, c.formsLength);
        // The expected files hold the form that `readable` produces, so they are compared as they
        // stand, while toFile converts what it read back.
        const auto expected = report_testing::fileText(std::filesystem::path(QUORVINE_TEST_DATA) /
                                                       "report" / (std::string(c.name) + ".txt"));
        ASSERT_FALSE(expected.empty());
        // The run without a making comes first, then the threaded ones. Each toFile call writes
        // REPORT.TXT again and returns its whole text, so the file must start afresh each time for
        // the comparison to hold.
        EXPECT_EQ(run.toFile(), expected);
        for (const auto& making : ThreadedMakings) {
            EXPECT_EQ(run.toFile(making), expected) << making.threads << " " << making.shareSize;
        }
    }
}

TEST(ReportEngine, ThreadsMakingTheLinesOfDamagedChainsMakeTheSameReport) {
    EngineRun run;
    run.open(families::loopingChains(), BareOptions + "PRID=Y PNCH=Y PCOM=Y PSPN=A PW=44", 40);
    // There is no expected file for these chains: the run with the default making is the reference
    // for the threaded ones.
    const auto serial = run.toFile();
    // Shows that the reference got as far as the comment text, so the runs do not merely agree on
    // a report that stopped short.
    EXPECT_NE(serial.find("Round and round."), std::string::npos);
    for (const auto& making : ThreadedMakings) {
        EXPECT_EQ(run.toFile(making), serial) << making.threads << " " << making.shareSize;
    }
}

TEST(ReportEngine, ASinkIsGivenEachLineWithItsKindItsPeopleAndItsColumns) {
    EngineRun run;
    run.open(families::kellers(), BareOptions + "PRID=Y PCOM=Y PSPN=Y PRES=Y PW=60");
    report::BatchReportControl control;
    MemorySink sink;
    ASSERT_TRUE(run.run(control, sink).finished());
    EXPECT_TRUE(sink.begun);
    EXPECT_TRUE(sink.ended);
    ASSERT_GE(sink.lines.size(), 5u);

    // John (1): a separator, his own line, his comment, his address, then Mary's spouse line.
    const auto& lines = sink.lines;
    EXPECT_EQ(lines[0].kind, LineKind::Separator);
    EXPECT_EQ(lines[0].text, "");
    const auto& john = lines[1];
    EXPECT_EQ(john.kind, LineKind::Main);
    EXPECT_EQ(john.id, 1);
    EXPECT_EQ(john.listedId, 1);
    // The phone and address went to a line of their own.
    ASSERT_EQ(john.columns.size(), 3u);
    EXPECT_EQ(john.columns[0], std::make_pair(report::ColumnKind::Rid, std::string("    1")));
    // The spouse ID column is present on John's own line as well, which puts the name third, at
    // index 2, on his line and on Mary's alike.
    EXPECT_EQ(john.columns[1].first, report::ColumnKind::SpouseId);
    EXPECT_EQ(john.columns[2].first, report::ColumnKind::Name);
    // Compares the 18 characters of the name itself and leaves the rest of the column open.
    EXPECT_EQ(john.columns[2].second.substr(0, 18), "KELLER, John Henry");
    EXPECT_EQ(john.text.substr(0, 5), "    1");
    EXPECT_EQ(lines[2].kind, LineKind::Comment);
    EXPECT_NE(lines[2].text.find("Came over in 1872."), std::string::npos);
    // Comment text runs across the line and is not divided into columns.
    EXPECT_TRUE(lines[2].columns.empty());
    EXPECT_EQ(lines[3].kind, LineKind::Address);
    EXPECT_NE(lines[3].text.find("519-555-0134"), std::string::npos);
    const auto& mary = lines[4];
    EXPECT_EQ(mary.kind, LineKind::Spouse);
    // `id` is the person the line shows and `listedId` the one it is listed under. Mary's spouse
    // line therefore has 2 and 1, while on John's own line both are 1.
    EXPECT_EQ(mary.id, 2);
    EXPECT_EQ(mary.listedId, 1);
    EXPECT_EQ(mary.columns[0].second, "     "); // no RID on a spouse line
    EXPECT_NE(mary.columns[2].second.find("BRANDT, Mary"), std::string::npos);

    // Everyone is listed once on a line of their own, in ID order.
    std::vector<int> listed;
    // Spouse lines are left out because they carry an ID too: Mary's line under John would add a
    // second 2 to the list.
    for (const auto& line : lines) {
        if (line.kind == LineKind::Main) {
            listed.push_back(line.id);
        }
    }
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // Made on other threads, the same lines and columns reach the sink on the caller's.
    MemorySink threaded;
    // Three threads with shares of one individual, so neighbouring people can be made by different
    // threads and their lines must be put back in order before they reach the sink.
    ASSERT_TRUE(run.run(control, threaded, ThreadedMakings[0]).finished());
    EXPECT_FALSE(threaded.calledElsewhere);
    // Fatal because the loop uses one index for both lists.
    ASSERT_EQ(threaded.lines.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(threaded.lines[i].kind, lines[i].kind) << i;
        EXPECT_EQ(threaded.lines[i].id, lines[i].id) << i;
        EXPECT_EQ(threaded.lines[i].listedId, lines[i].listedId) << i;
        EXPECT_EQ(threaded.lines[i].text, lines[i].text) << i;
        EXPECT_EQ(threaded.lines[i].columns, lines[i].columns) << i;
    }
}

TEST(ReportEngine, ALineWiderThanThePageIsRefusedOrWrittenWiderAsThePolicySays) {
    EngineRun run;
    run.open(families::kellers(), BareOptions + "PRID=Y PBDT=Y PDDT=Y IMG=2 PW=30");
    report::BatchReportControl control;
    MemorySink refused;
    const auto result = run.run(control, refused);
    EXPECT_EQ(result.outcome, report::ReportOutcome::TooWide);
    EXPECT_EQ(result.pageWidth, 30);
    // The width asked for counts the 2 of IMG=2 as well as the line: 2 + 58 = 60, against a page
    // of 30.
    EXPECT_EQ(result.neededWidth, 2 + 6 + 26 + 13 + 13);
    EXPECT_FALSE(refused.begun); // nothing of it reached the sink

    // Just the policy changes; database, selection and options stay as they were, so the second
    // run meets the same excess width and goes on.
    run.request.widePage = report::WidePage::GoOn;
    MemorySink wider;
    EXPECT_TRUE(run.run(control, wider).finished());
    // The sink is told the width of the line without the 2 of IMG=2, so 58 and not 60, and the
    // text it receives has that same length.
    EXPECT_EQ(wider.lineWidth, 6 + 26 + 13 + 13);
    EXPECT_EQ(wider.lines.at(1).text.size(), 58u);
}

TEST(ReportEngine, WithoutAScreenAChannelNamingTheScreenDoesNotOpen) {
    report::OutputChannel channel;
    const auto block = dbkit::defaultSessionBlock();
    report::prepareChannel(channel, report::ReportDestination::Screen, "SCRN:", 80, block);
    // The last argument is where a screen would be passed; null means there is none to show the
    // report on.
    const auto opened =
        report::openChannel(channel, platform::systemDeviceEnvironment(), block, nullptr);
    // The result tests as false on failure and carries the reason as text, while the channel is
    // left without an output.
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.reason, "there is no screen to show it on");
    EXPECT_EQ(channel.output, nullptr);
}

TEST(ReportEngine, NobodySelectedMakesNoLine) {
    EngineRun run;
    run.open(families::twelve(), BareOptions + "PRID=Y");
    // open() has selected everyone. Recreating the selection at the same size clears that, so the
    // database still holds twelve people but none is chosen.
    run.selection.recreate(run.selection.individualCount);
    report::BatchReportControl control;
    MemorySink sink;
    EXPECT_EQ(run.run(control, sink).outcome, report::ReportOutcome::NothingSelected);
    EXPECT_FALSE(sink.begun);
}

// Pauses after the lines given, answering each pause in turn, and notes where it paused.
class PausingControl final : public report::ReportControl {
  public:
    PausingControl(std::vector<int> pauseAfter, std::vector<report::PauseAnswer> answers)
        : pauseAfter_(std::move(pauseAfter)), answers_(std::move(answers)) {}
    bool wantsPause() override {
        // Counts its own calls, so the numbers in `pauseAfter` are right as long as the engine
        // asks once after each line: with {3}, the third call returns true.
        ++lines_;
        return std::find(pauseAfter_.begin(), pauseAfter_.end(), lines_) != pauseAfter_.end();
    }
    report::PauseAnswer pause(const report::PausePoint& where) override {
        pausedAt.push_back(where);
        // The pause is recorded first, so the first one takes answer 0. A pause beyond the answers
        // given makes at() throw, which fails the test instead of inventing a reply.
        return answers_.at(pausedAt.size() - 1);
    }
    report::WriteErrorAnswer writeFailed(std::string_view, std::string_view) override {
        // Giving up avoids an endless retry, as no one is there to put the device right.
        return report::WriteErrorAnswer::GiveUp;
    }
    void closeFailed(std::string_view, std::string_view) override {}

    std::vector<report::PausePoint> pausedAt;

  private:
    std::vector<int> pauseAfter_;
    std::vector<report::PauseAnswer> answers_;
    int lines_ = 0;
};

TEST(ReportEngine, AControlPausesBetweenLinesWaitsAtTheNextTopOrAbandons) {
    using report::PauseAnswer;
    EngineRun run;
    run.open(families::twelve(), PagingOptions + "PPG=Y", 12);
    // Read back before the runs below, which write to the same REPORT.TXT.
    const auto whole = run.toFile();

    // Going on, and waiting again at the next page's top: the same report.
    PausingControl goOn({3}, {PauseAnswer::GoOnAndWaitAtNextTop, PauseAnswer::GoOn});
    auto channel = run.fileChannel();
    report::PagedTextSink sink(channel, report::printerControl(run.block, 4));
    EXPECT_TRUE(run.run(goOn, sink).finished());
    ASSERT_EQ(goOn.pausedAt.size(), 2u);
    EXPECT_EQ(goOn.pausedAt[0].pageNumber, 1);
    EXPECT_EQ(goOn.pausedAt[0].lineOnPage, 3);
    EXPECT_TRUE(goOn.pausedAt[1].atPageTop());
    EXPECT_EQ(goOn.pausedAt[1].pageNumber, 2);
    // Pausing must leave no trace in the file, so the text equals that of the run without pauses.
    EXPECT_EQ(report_testing::readable(report_testing::fileText(run.folder / "REPORT.TXT")), whole);

    // Abandoned after five lines: those five are what the file keeps, however the lines were
    // made ahead of the sink.
    for (const auto& making : {report::LineMaking{}, ThreadedMakings[0]}) {
        PausingControl abandon({5}, {PauseAnswer::Abandon});
        // Each pass gets a new channel, sink and control, because the control's line count and its
        // used answers would otherwise carry over.
        auto abandonedChannel = run.fileChannel();
        report::PagedTextSink abandonedSink(abandonedChannel, report::printerControl(run.block, 4));
        EXPECT_EQ(run.run(abandon, abandonedSink, making).outcome,
                  report::ReportOutcome::Abandoned);
        const auto kept =
            report_testing::readable(report_testing::fileText(run.folder / "REPORT.TXT"));
        // Each report line ends in one newline, so five newlines are the five lines allowed. With
        // three threads, later lines may already be made when the control abandons, and none of
        // them may reach the file.
        EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 5);
        // The count alone would accept any five lines; this checks that they are the start of the
        // full report.
        EXPECT_EQ(whole.substr(0, kept.size()), kept);
    }
}

} // namespace
