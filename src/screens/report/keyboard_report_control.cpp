/*
 * Lets the keyboard steer a report while it is being sent. A poll tells whether a key came; the
 * pause then shows the place reached and turns the next key into an answer, and a write error is
 * put to the user in the same way. These prompts replace the printing message, which is put back
 * only when the report goes on.
 */
#include "screens/report/keyboard_report_control.hpp"

#include "forms/status_line.hpp"
#include "platform/text_helpers.hpp"
#include "screens/report/report_status.hpp"

#include <string>

namespace report {

bool KeyboardReportControl::wantsPause() {
    // The poll takes the key, whichever it is, so even Escape only asks for the pause here, and
    // pause() waits for another key.
    return console_.keys.poll().has_value();
}

PauseAnswer KeyboardReportControl::pause(const PausePoint& where) {
    auto& screen = console_.screen;
    // The teletype's cursor is where the report goes on.
    const int row = screen.cursorRow();
    const int column = screen.cursorColumn();
    if (where.atPageTop()) {
        showShortStatus(console_, 27,
                        "Waiting at Top of page" + platform::messageNumber(where.pageNumber) +
                            "...");
    } else {
        showShortStatus(console_, 25,
                        "Waiting at page" + platform::messageNumber(where.pageNumber) + "line" +
                            platform::messageNumber(where.lineOnPage) + "...");
    }
    const auto key = console_.keys.wait();
    auto answer = PauseAnswer::GoOn;
    if (key.isEscape()) {
        forms::clearStatusLine(console_);
        answer = PauseAnswer::Abandon;
    } else {
        showPrinting(console_);
        if (key.isScan(platform::scan::PgDn)) {
            answer = PauseAnswer::GoOnAndWaitAtNextTop;
        }
    }
    // Writing the status line may have moved the cursor, and the report's next text would then
    // land in the wrong place.
    screen.moveCursor(row, column);
    return answer;
}

void KeyboardReportControl::showWriteError(std::string_view channelName) {
    forms::useElement(console_, session::element::Normal);
    forms::showStatus(console_, 28, "Error writing to " + std::string(channelName) + "...");
}

WriteErrorAnswer KeyboardReportControl::writeFailed(std::string_view channelName) {
    showWriteError(channelName);
    const auto key = console_.keys.wait();
    forms::clearStatusLine(console_);
    if (key.isEscape()) {
        return WriteErrorAnswer::GiveUp;
    }
    showPrinting(console_);
    return WriteErrorAnswer::Retry;
}

void KeyboardReportControl::closeFailed(std::string_view channelName) {
    showWriteError(channelName);
    // The key only acknowledges the message: no answer is returned, so Escape counts like any
    // other key.
    console_.keys.wait();
    forms::clearStatusLine(console_);
}

} // namespace report
