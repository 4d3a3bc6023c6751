#pragma once

#include "report/output_channel.hpp"
#include "report/report_control.hpp"

#include <cstddef>
#include <string_view>

namespace report {

// Sends a report's bytes on an opened output channel: gathered into large writes for a file,
// as they come to a printer, a spooler or the screen. A failed write asks the control, which
// writes what is left again or gives up; giving up drops the rest and abandons the report.
class ChannelWriter {
  public:
    ChannelWriter(OutputChannel& channel, ReportControl& control)
        : channel_(channel), control_(control) {}

    // Stored text: the bytes as they are to a printer or a file, and as code page 437 glyphs to
    // the screen, where no byte of it is taken for a control code.
    void sendText(std::string_view text);
    // Printer control codes or a line end, as they are.
    void sendControl(std::string_view bytes);
    // One line: `blanks` blanks, its stored text and its line end. A line to a file, once for
    // each line of a report, is gathered here without a call.
    void sendLine(int blanks, std::string_view text, std::string_view lineEnd) {
        if (channel_.gathers && !abandoned_) {
            auto& gathered = channel_.gathered;
            gathered.appendLine(static_cast<std::size_t>(blanks), text, lineEnd);
            if (gathered.size() >= GatheredWrite) {
                flushGathered();
            }
            return;
        }
        sendLineAsItComes(blanks, text, lineEnd);
    }
    // Ends the output: a file takes the place of the old one, unless a write error left a hole
    // in it, and a spooler is waited for. A failure at the close is told to the control.
    void close();

    // Nothing more is sent once the report is abandoned, but what a file gathered before.
    void abandon() { abandoned_ = true; }
    bool abandoned() const { return abandoned_; }
    const OutputChannel& channel() const { return channel_; }

  private:
    // Each hand-over to a file written behind the report wakes its writer: pieces as large as
    // the save's own (128 KiB), less room for the line that crosses the mark, wake it half as
    // often as 64 KiB ones did.
    static constexpr std::size_t GatheredWrite = 120 * 1024;

    // A line to a printer, a spooler or the screen, in its pieces.
    void sendLineAsItComes(int blanks, std::string_view text, std::string_view lineEnd);
    template <typename Attempt> void retryUntilSent(Attempt attempt);
    void writeChecked(std::string_view bytes, bool evenWhenAbandoned = false);
    void flushGathered(bool evenWhenAbandoned = false);

    OutputChannel& channel_;
    ReportControl& control_;
    bool abandoned_ = false;
};

} // namespace report
