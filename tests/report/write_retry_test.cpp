// A write to the report's device that fails part way: the rest goes out after any key but
// Escape, and Escape ends the report with nothing more sent.
#include "platform/file_handles.hpp"
#include "platform/text_output.hpp"
#include "report/output_channel.hpp"
#include "report/run_state.hpp"
#include "support/console_fixture.hpp"
#include "support/fixed_clock.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Takes three bytes of the first write and then fails it; takes everything after that. Tells
// whether it was closed (put in place) or abandoned.
class FailingOnceOutput final : public platform::TextOutput {
  public:
    enum class End { Open, Closed, Abandoned };
    FailingOnceOutput(std::string& received, End& end) : received_(received), end_(end) {}
    platform::OutputResult write(std::span<const std::uint8_t> bytes) override {
        const auto taken = failed_ ? bytes.size() : std::min<std::size_t>(3, bytes.size());
        received_.append(reinterpret_cast<const char*>(bytes.data()), taken);
        if (!failed_) {
            failed_ = true;
            return {false, "No space left on device", taken};
        }
        return {true, {}, taken};
    }
    platform::OutputResult close() override {
        end_ = End::Closed;
        return {};
    }
    void abandon() override { end_ = End::Abandoned; }

  private:
    std::string& received_;
    End& end_;
    bool failed_ = false;
};

// A run with nothing but its output channel, which goes to a FailingOnceOutput; the key at the
// write error is Escape or another.
struct ChannelRun {
    ChannelRun(report::ReportDestination destination, const char* name, bool escapeAtTheError)
        : run(context) {
        if (escapeAtTheError) {
            f.keys.escape();
        } else {
            f.keys.type("r");
        }
        run.channel.destination = destination;
        run.channel.channelName = name;
        run.channel.gathers = destination == report::ReportDestination::File;
        run.channel.output = std::make_unique<FailingOnceOutput>(received, end);
    }

    testing_support::ConsoleFixture f;
    platform::FileHandles files;
    database::Database db{files};
    selection::SelectionState selection;
    testing_support::FixedClock clock{{2026, 12, 22, 9, 30, 0}};
    platform::DeviceEnvironment devices = platform::systemDeviceEnvironment();
    report::PageRange range;
    platform::FixedText title{66, "Search/Select Listing"};
    platform::FixedText today{11, "22 Dec 2026"};
    report::ReportContext context{f.console, f.block, db,    selection,   clock,  devices,
                                  range,     title,   today, {80, 66, 0}, nullptr};
    report::ReportRun run;
    std::string received;
    FailingOnceOutput::End end = FailingOnceOutput::End::Open;
};

TEST(WriteRetry, TheRestGoesOutAfterAKeyAndNothingMoreAfterEscape) {
    for (const bool escape : {false, true}) {
        ChannelRun c(report::ReportDestination::Printer, "LPT1:", escape);
        report::sendControl(c.run, "ABCDEFGH");
        report::sendControl(c.run, "IJ");
        EXPECT_EQ(c.f.keys.left(), 0u) << escape; // the error waited for its key
        EXPECT_EQ(c.received, escape ? "ABC" : "ABCDEFGHIJ") << escape;
        EXPECT_EQ(c.run.abandoned(), escape);
        // What a printer was sent is printed either way.
        report::closeOutputChannel(c.run);
        EXPECT_EQ(c.end, FailingOnceOutput::End::Closed) << escape;
    }
}

TEST(WriteRetry, AFileThatLostBytesToAWriteErrorLeavesTheOldOneInPlace) {
    for (const bool escape : {false, true}) {
        ChannelRun c(report::ReportDestination::File, "REPORT.TXT", escape);
        report::sendControl(c.run, "ABCDEFGH");
        report::closeOutputChannel(c.run);
        EXPECT_EQ(c.f.keys.left(), 0u) << escape;
        EXPECT_EQ(c.end,
                  escape ? FailingOnceOutput::End::Abandoned : FailingOnceOutput::End::Closed)
            << escape;
        EXPECT_EQ(c.received, escape ? "ABC" : "ABCDEFGH") << escape;
    }
}

} // namespace
