// A write to the report's device that fails part way: the rest goes out after any key but
// Escape, and Escape ends the report with nothing more sent.
#include "platform/text_output.hpp"
#include "report/channel_writer.hpp"
#include "report/output_channel.hpp"
#include "screens/report/keyboard_report_control.hpp"
#include "support/console_fixture.hpp"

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

// A writer on nothing but its output channel, which goes to a FailingOnceOutput, with the
// keyboard's control; the key at the write error is Escape or another.
struct ChannelRun {
    ChannelRun(report::ReportDestination destination, const char* name, bool escapeAtTheError) {
        if (escapeAtTheError) {
            f.keys.escape();
        } else {
            f.keys.type("r");
        }
        channel.destination = destination;
        channel.channelName = name;
        channel.gathers = destination == report::ReportDestination::File;
        channel.output = std::make_unique<FailingOnceOutput>(received, end);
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
    for (const bool escape : {false, true}) {
        ChannelRun c(report::ReportDestination::File, "REPORT.TXT", escape);
        c.run.sendControl("ABCDEFGH");
        c.run.close();
        EXPECT_EQ(c.f.keys.left(), 0u) << escape;
        EXPECT_EQ(c.end,
                  escape ? FailingOnceOutput::End::Abandoned : FailingOnceOutput::End::Closed)
            << escape;
        EXPECT_EQ(c.received, escape ? "ABC" : "ABCDEFGH") << escape;
    }
}

} // namespace
