#pragma once

#include "forms/console.hpp"
#include "report/report_control.hpp"

namespace report {

// The report's control at the screen: a key pressed while the report is sent pauses it, and
// the status line says where; Escape there or at a write error abandons the report, PgDn goes
// on to the next page's top, any other key goes on (or writes again).
class KeyboardReportControl final : public ReportControl {
  public:
    explicit KeyboardReportControl(forms::Console& console) : console_(console) {}

    bool wantsPause() override;
    PauseAnswer pause(const PausePoint& where) override;
    WriteErrorAnswer writeFailed(std::string_view channelName) override;
    void closeFailed(std::string_view channelName) override;

  private:
    void showWriteError(std::string_view channelName);

    forms::Console& console_;
};

} // namespace report
