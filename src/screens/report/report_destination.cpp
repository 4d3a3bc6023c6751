/*
 * Settles where a report goes and opens the output. A printer destination that names the screen
 * skips the question; otherwise the user's choice decides the name, and the channel is prepared
 * with it and then opened. A printer or file that fails to open leads back to the question, while
 * Escape and a failed screen end with the channel's destination set to None. The session block
 * supplies the printer destination and keeps the report file name the user typed.
 */
#include "screens/report/report_destination.hpp"

#include "forms/field_editor.hpp"
#include "forms/status_line.hpp"
#include "platform/fixed_text.hpp"
#include "screens/report/report_status.hpp"

#include <optional>

namespace report {
namespace {

constexpr std::string_view ScreenName = "SCRN:";
constexpr int ReportNameColumn = 45;
constexpr int ReportNameWidth = 14;

std::optional<ReportDestination> askDestination(forms::Console& console) {
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, 20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE");
    for (;;) {
        const auto key = console.keys.wait();
        if (key.isEscape()) {
            return std::nullopt;
        }
        if (!key.extended && key.code >= '1' && key.code <= '3') {
            // The digit's code less that of '0' gives its number, so '2' becomes 2. The cast
            // relies on ReportDestination numbering its destinations from 1 in the order of the
            // prompt.
            return static_cast<ReportDestination>(key.code - '0');
        }
        forms::errorTone(console);
    }
}

// The REPORT file name edited on the status line; nothing after Escape, with the name as it was.
std::optional<std::string> askReportFileName(ReportContext& context) {
    auto& console = context.console;
    // This is a reference into the session block, so the assignment after the edit also changes
    // the name offered next time.
    auto& stored = context.block.fileNames[session::names::ReportFile];
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, 21, "Enter REPORT File Name: ");
    forms::useElement(console, session::element::UpperField);
    console.screen.write(forms::StatusRow, ReportNameColumn,
                         platform::FixedText(ReportNameWidth, stored.view()).view());
    // The field takes columns 45 to 58, as 45 + 14 - 1 = 58.
    const auto end = forms::editField(console, forms::StatusRow, ReportNameColumn,
                                      ReportNameColumn + ReportNameWidth - 1);
    const auto typed = forms::readFieldText(console);
    forms::useElement(console, session::element::Normal);
    if (end == platform::EscapeChar) {
        return std::nullopt;
    }
    stored = typed;
    // The name is read back from the block, so the file opened is the one the block now holds.
    return stored.str();
}

} // namespace

bool askAndOpenChannel(ReportContext& context, OutputChannel& channel) {
    auto& console = context.console;
    // Starting from an empty channel keeps anything the caller's object held from carrying over.
    channel = OutputChannel{};
    const std::string printerDestination =
        context.block.fileNames[session::names::PrinterDestination].str();
    const int formsWidth = context.printer.formsWidth;
    // False only for a first round with the screen as printer destination; the channel is then
    // prepared here, because the loop prepares it only after a question.
    bool ask = printerDestination != ScreenName;
    if (!ask) {
        prepareChannel(channel, ReportDestination::Screen, printerDestination, formsWidth,
                       context.block);
    }
    for (;;) {
        if (ask) {
            const auto chosen = askDestination(console);
            if (!chosen) {
                channel.destination = ReportDestination::None;
                return false;
            }
            forms::clearStatusLine(console);
            // A printer takes the configured destination as its name; for a file that name stands
            // only until the typed one replaces it.
            std::string name =
                *chosen == ReportDestination::Screen ? std::string(ScreenName) : printerDestination;
            if (*chosen == ReportDestination::File) {
                auto typed = askReportFileName(context);
                if (!typed) {
                    channel.destination = ReportDestination::None;
                    return false;
                }
                name = std::move(*typed);
            }
            // Made ready again at every question: a printer chosen after a failed file keeps
            // its width.
            prepareChannel(channel, *chosen, std::move(name), formsWidth, context.block);
        }
        forms::useElement(console, session::element::Normal);
        forms::showStatus(console, 31, "Opening file " + channel.channelName);
        if (openChannel(channel, context.devices, context.block, &console.screen)) {
            return true;
        }
        forms::errorTone(console);
        showShortStatus(console, 26, "Unable to open file " + channel.channelName + "...");
        forms::waitAnyKey(console);
        if (channel.destination == ReportDestination::Screen) {
            channel.destination = ReportDestination::None;
            return false;
        }
        // From now on each round asks, since trying again without a new choice would repeat the
        // same open.
        ask = true;
    }
}

} // namespace report
