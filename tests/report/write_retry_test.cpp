// A write to the report's device that fails part way: the rest goes out after any key but
// Escape, and Escape ends the report with nothing more sent.
#include "platform/text_output.hpp"
#include "report/channel_writer.hpp"
#include "report/engine_run.hpp"
#include "report/output_channel.hpp"
#include "report/report_families.hpp"
#include "screens/report/keyboard_report_control.hpp"
#include "support/console_fixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Takes three bytes of the first write and then fails it, or takes every write and fails the
// first wait for them to be written, as a file written behind the report can; after that
// everything goes through. Tells whether it was closed (put in place) or abandoned.
class FailingOnceOutput final : public platform::TextOutput {
  public:
    enum class End { Open, Closed, Abandoned };
    enum class Failing { FirstWrite, FirstWait };
    FailingOnceOutput(std::string& received, End& end, Failing failing = Failing::FirstWrite)
        : received_(received), end_(end), failed_(failing == Failing::FirstWait),
          waitFailed_(failing == Failing::FirstWrite) {}
    platform::OutputResult write(std::span<const std::uint8_t> bytes) override {
        const auto taken = failed_ ? bytes.size() : std::min<std::size_t>(3, bytes.size());
        received_.append(reinterpret_cast<const char*>(bytes.data()), taken);
        if (!failed_) {
            failed_ = true;
            return {false, "No space left on device", taken};
        }
        return {true, {}, taken};
    }
    platform::OutputResult waitUntilWritten() override {
        if (!waitFailed_) {
            waitFailed_ = true;
            return {false, "No space left on device", 0};
        }
        return {};
    }
    platform::OutputResult close() override {
        end_ = End::Closed;
        return {};
    }
    void abandon() override { end_ = End::Abandoned; }

  private:
    std::string& received_;
    End& end_;
    bool failed_;
    bool waitFailed_;
};

// A writer on nothing but its output channel, which goes to a FailingOnceOutput, with the
// keyboard's control; the key at the write error is Escape or another.
struct ChannelRun {
    ChannelRun(report::ReportDestination destination, const char* name, bool escapeAtTheError,
               FailingOnceOutput::Failing failing = FailingOnceOutput::Failing::FirstWrite) {
        if (escapeAtTheError) {
            f.keys.escape();
        } else {
            f.keys.type("r");
        }
        channel.destination = destination;
        channel.channelName = name;
        channel.gathers = destination == report::ReportDestination::File;
        channel.output = std::make_unique<FailingOnceOutput>(received, end, failing);
    }

    testing_support::ConsoleFixture f;
    report::OutputChannel channel;
    report::KeyboardReportControl control{f.console};
    report::ChannelWriter run{channel, control};
    std::string received;
    FailingOnceOutput::End end = FailingOnceOutput::End::Open;
};

TEST(WriteRetry, TheRestGoesOutAfterAKeyAndNothingMoreAfterEscape) {
    for (const bool escape : {false, true}) {
        ChannelRun c(report::ReportDestination::Printer, "LPT1:", escape);
        c.run.sendControl("ABCDEFGH");
        c.run.sendControl("IJ");
        EXPECT_EQ(c.f.keys.left(), 0u) << escape; // the error waited for its key
        EXPECT_EQ(c.received, escape ? "ABC" : "ABCDEFGHIJ") << escape;
        EXPECT_EQ(c.run.abandoned(), escape);
        // What a printer was sent is printed either way.
        c.run.close();
        EXPECT_EQ(c.end, FailingOnceOutput::End::Closed) << escape;
    }
}

TEST(WriteRetry, AFileThatLostBytesToAWriteErrorLeavesTheOldOneInPlace) {
    // The write that fails may be one of the last bytes, told only when the file is finished.
    using Failing = FailingOnceOutput::Failing;
    for (const auto failing : {Failing::FirstWrite, Failing::FirstWait}) {
        for (const bool escape : {false, true}) {
            const bool late = failing == Failing::FirstWait;
            ChannelRun c(report::ReportDestination::File, "REPORT.TXT", escape, failing);
            c.run.sendControl("ABCDEFGH");
            c.run.close();
            EXPECT_EQ(c.f.keys.left(), 0u) << escape << late;
            EXPECT_EQ(c.end,
                      escape ? FailingOnceOutput::End::Abandoned : FailingOnceOutput::End::Closed)
                << escape << late;
            EXPECT_EQ(c.received, escape && !late ? "ABC" : "ABCDEFGH") << escape << late;
        }
    }
}

// Answers every write error as told and counts them; never pauses.
class WriteErrorControl final : public report::ReportControl {
  public:
    explicit WriteErrorControl(report::WriteErrorAnswer answer) : answer_(answer) {}
    bool wantsPause() override { return false; }
    report::PauseAnswer pause(const report::PausePoint&) override {
        return report::PauseAnswer::GoOn;
    }
    report::WriteErrorAnswer writeFailed(std::string_view channelName,
                                         std::string_view reason) override {
        failedOn = channelName;
        failedFor = reason;
        ++errors;
        return answer_;
    }
    void closeFailed(std::string_view, std::string_view) override { ++closeErrors; }

    std::string failedOn;
    std::string failedFor;
    int errors = 0;
    int closeErrors = 0;

  private:
    report::WriteErrorAnswer answer_;
};

TEST(WriteRetry, TheEngineWritesTheRestOrGivesUpAsItsControlSays) {
    using report::WriteErrorAnswer;
    for (const auto answer : {WriteErrorAnswer::Retry, WriteErrorAnswer::GiveUp}) {
        const bool retry = answer == WriteErrorAnswer::Retry;
        report_testing::EngineRun run;
        run.open(report_families::twelve(), report_testing::PagingOptions, 12);
        const auto whole = run.toFile();

        std::string received;
        auto end = FailingOnceOutput::End::Open;
        report::OutputChannel channel;
        report::prepareChannel(channel, report::ReportDestination::File, "REPORT.TXT", 80,
                               run.block);
        channel.gathers = true;
        channel.output = std::make_unique<FailingOnceOutput>(received, end);
        WriteErrorControl control(answer);
        report::PagedTextSink sink(channel, report::printerControl(run.block, 4));
        const auto result = run.run(control, sink);

        EXPECT_EQ(control.errors, 1) << retry;
        EXPECT_EQ(control.failedOn, "REPORT.TXT") << retry;
        EXPECT_EQ(control.closeErrors, 0) << retry;
        if (retry) {
            EXPECT_TRUE(result.finished());
            EXPECT_EQ(report_testing::readable(received), whole);
            EXPECT_EQ(end, FailingOnceOutput::End::Closed);
        } else {
            EXPECT_EQ(result.outcome, report::ReportOutcome::Abandoned);
            EXPECT_EQ(received.size(), 3u);
            EXPECT_EQ(end, FailingOnceOutput::End::Abandoned);
        }
    }
}

} // namespace
