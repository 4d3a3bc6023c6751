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

// Takes three bytes of the first write and then fails it; takes everything after that.
class FailingOnceOutput final : public platform::TextOutput {
  public:
    explicit FailingOnceOutput(std::string& received) : received_(received) {}
    platform::OutputResult write(std::span<const std::uint8_t> bytes) override {
        const auto taken = failed_ ? bytes.size() : std::min<std::size_t>(3, bytes.size());
        received_.append(reinterpret_cast<const char*>(bytes.data()), taken);
        if (!failed_) {
            failed_ = true;
            return {false, "No space left on device", taken};
        }
        return {true, {}, taken};
    }
    platform::OutputResult close() override { return {}; }

  private:
    std::string& received_;
    bool failed_ = false;
};

TEST(WriteRetry, TheRestGoesOutAfterAKeyAndNothingMoreAfterEscape) {
    for (const bool escape : {false, true}) {
        testing_support::ConsoleFixture f;
        if (escape) {
            f.keys.escape();
        } else {
            f.keys.type("r");
        }
        platform::FileHandles files;
        database::Database db(files);
        selection::SelectionState selection;
        const testing_support::FixedClock clock({2026, 12, 22, 9, 30, 0});
        const auto devices = platform::systemDeviceEnvironment();
        report::PageRange range;
        platform::FixedText title(66, "Search/Select Listing");
        const platform::FixedText today(11, "22 Dec 2026");
        report::ReportContext context{f.console, f.block, db,    selection,   clock,  devices,
                                      range,     title,   today, {80, 66, 0}, nullptr};
        report::ReportRun run(context);
        std::string received;
        run.channel.destination = report::ReportDestination::Printer;
        run.channel.channelName = "LPT1:";
        run.channel.output = std::make_unique<FailingOnceOutput>(received);

        report::sendControl(run, "ABCDEFGH");
        report::sendControl(run, "IJ");
        EXPECT_EQ(f.keys.left(), 0u) << escape; // the error waited for its key
        EXPECT_EQ(received, escape ? "ABC" : "ABCDEFGHIJ") << escape;
        EXPECT_EQ(run.abandoned(), escape);
    }
}

} // namespace
