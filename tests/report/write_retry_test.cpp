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

// A run with nothing but its output channel, which goes to `output`.
struct ChannelRun {
    ChannelRun() : run(context) {}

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
};

TEST(WriteRetry, TheRestGoesOutAfterAKeyAndNothingMoreAfterEscape) {
    for (const bool escape : {false, true}) {
        ChannelRun c;
        if (escape) {
            c.f.keys.escape();
        } else {
            c.f.keys.type("r");
        }
        std::string received;
        auto end = FailingOnceOutput::End::Open;
        c.run.channel.destination = report::ReportDestination::Printer;
        c.run.channel.channelName = "LPT1:";
        c.run.channel.output = std::make_unique<FailingOnceOutput>(received, end);

        report::sendControl(c.run, "ABCDEFGH");
        report::sendControl(c.run, "IJ");
        EXPECT_EQ(c.f.keys.left(), 0u) << escape; // the error waited for its key
        EXPECT_EQ(received, escape ? "ABC" : "ABCDEFGHIJ") << escape;
        EXPECT_EQ(c.run.abandoned(), escape);
        // What a printer was sent is printed either way.
        report::closeOutputChannel(c.run);
        EXPECT_EQ(end, FailingOnceOutput::End::Closed) << escape;
    }
}

TEST(WriteRetry, AFileThatLostBytesToAWriteErrorLeavesTheOldOneInPlace) {
    for (const bool escape : {false, true}) {
        ChannelRun c;
        if (escape) {
            c.f.keys.escape();
        } else {
            c.f.keys.type("r");
        }
        std::string received;
        auto end = FailingOnceOutput::End::Open;
        c.run.channel.destination = report::ReportDestination::File;
        c.run.channel.channelName = "REPORT.TXT";
        c.run.channel.gathers = true;
        c.run.channel.output = std::make_unique<FailingOnceOutput>(received, end);

        report::sendControl(c.run, "ABCDEFGH");
        report::closeOutputChannel(c.run);
        EXPECT_EQ(c.f.keys.left(), 0u) << escape;
        EXPECT_EQ(end, escape ? FailingOnceOutput::End::Abandoned : FailingOnceOutput::End::Closed)
            << escape;
        EXPECT_EQ(received, escape ? "ABC" : "ABCDEFGH") << escape;
    }
}

} // namespace
