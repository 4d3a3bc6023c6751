#pragma once

#include <string>
#include <string_view>

namespace report {

// Where a paused report stands.
struct PausePoint {
    int pageNumber = 0;
    // The last line produced on the page; negative when the run waits at the top of the page.
    int lineOnPage = 0;
    bool atPageTop() const { return lineOnPage < 0; }
};

enum class PauseAnswer {
    GoOn,
    GoOnAndWaitAtNextTop, // go on, and pause again when the next page starts
    Abandon,
};

enum class WriteErrorAnswer { Retry, GiveUp };

// Decides for a running report what a person at the screen would: whether to pause between
// lines and what then, and whether to write again after a write error. The report never asks
// anyone itself.
class ReportControl {
  public:
    virtual ~ReportControl() = default;
    // Asked once after every line sent: true to pause there.
    virtual bool wantsPause() = 0;
    virtual PauseAnswer pause(const PausePoint& where) = 0;
    // A write to `channelName` failed. Retry writes what is left of it again; GiveUp drops it
    // and abandons the report.
    virtual WriteErrorAnswer writeFailed(std::string_view channelName) = 0;
    // The channel failed at its close (a spooler's end, the file put in place): nothing is left
    // to decide, only to tell.
    virtual void closeFailed(std::string_view channelName) = 0;
};

// For a run nobody watches: it never pauses and gives up at the first write error, and keeps
// what failed so that the caller can report it.
class BatchReportControl final : public ReportControl {
  public:
    bool wantsPause() override { return false; }
    PauseAnswer pause(const PausePoint&) override { return PauseAnswer::GoOn; }
    WriteErrorAnswer writeFailed(std::string_view channelName) override {
        note(channelName);
        return WriteErrorAnswer::GiveUp;
    }
    void closeFailed(std::string_view channelName) override { note(channelName); }

    bool failed() const { return failed_; }
    // The channel name of the failed write or close.
    const std::string& failedChannel() const { return failedChannel_; }

  private:
    void note(std::string_view channelName) {
        failed_ = true;
        failedChannel_ = channelName;
    }

    bool failed_ = false;
    std::string failedChannel_;
};

} // namespace report
