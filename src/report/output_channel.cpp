#include "report/output_channel.hpp"

#include "forms/field_editor.hpp"
#include "forms/status_line.hpp"
#include "platform/fixed_text.hpp"
#include "platform/record_file.hpp"
#include "report/run_state.hpp"
#include "report/status_messages.hpp"

#include <filesystem>
#include <optional>

namespace report {
namespace {

constexpr std::string_view ScreenName = "SCRN:";
constexpr int FileDeviceWidth = 255;
constexpr int ReportNameColumn = 45;
constexpr int ReportNameWidth = 14;
constexpr std::size_t GatheredWrite = 64 * 1024;

std::optional<ReportDestination> askDestination(forms::Console& console) {
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, 20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE");
    for (;;) {
        const auto key = console.keys.wait();
        if (key.isEscape()) {
            return std::nullopt;
        }
        if (!key.extended && key.code >= '1' && key.code <= '3') {
            return static_cast<ReportDestination>(key.code - '0');
        }
        forms::errorTone(console);
    }
}

// The REPORT file name edited on the status line; false after Escape, with the name as it was.
bool askReportFileName(ReportRun& run) {
    auto& console = run.console;
    auto& stored = run.context.block.fileNames[session::names::ReportFile];
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, 21, "Enter REPORT File Name: ");
    forms::useElement(console, session::element::UpperField);
    console.screen.write(forms::StatusRow, ReportNameColumn,
                         platform::FixedText(ReportNameWidth, stored.view()).view());
    const auto end = forms::editField(console, forms::StatusRow, ReportNameColumn,
                                      ReportNameColumn + ReportNameWidth - 1);
    const auto typed = forms::readFieldText(console);
    forms::useElement(console, session::element::Normal);
    if (end == platform::EscapeChar) {
        return false;
    }
    stored = typed;
    run.channel.channelName = stored.str();
    return true;
}

// Opens what the channel's name stands for and sends the printer's start sequence; the
// system's reason when it fails.
bool openChannel(ReportRun& run, std::string& reason) {
    auto& channel = run.channel;
    auto& screen = run.console.screen;
    const auto target = platform::outputTargetFor(channel.channelName, run.context.devices);
    if (target.kind == platform::OutputTarget::Kind::Screen) {
        screen.moveCursor(1, 1);
        channel.output = platform::openScreenOutput(screen);
        channel.teletype = true;
        channel.output->write(std::string_view("\r"));
        return true;
    }
    auto opened = platform::openOutput(target, screen);
    if (!opened) {
        reason = opened.reason;
        return false;
    }
    channel.output = std::move(opened.output);
    if (target.kind == platform::OutputTarget::Kind::File) {
        // A name that leads to a device or a pipe is written to as it is.
        std::error_code error;
        const auto path = platform::resolveFileName(target.location);
        channel.gathers =
            !std::filesystem::exists(path, error) || std::filesystem::is_regular_file(path, error);
    }
    if (channel.destination == ReportDestination::Printer) {
        const auto start = run.printerControl(1) + run.printerControl(2) + run.printerControl(3) +
                           channel.extraLineFeed;
        if (const auto sent = channel.output->write(start); !sent) {
            reason = sent.reason;
            channel.output.reset();
            return false;
        }
    }
    return true;
}

// Writes the bytes; a failure is shown and retried with what is left for as long as the user
// presses any key but Escape, which drops them and abandons the report.
void writeChecked(ReportRun& run, std::string_view bytes, bool evenWhenAbandoned = false) {
    auto& channel = run.channel;
    if ((run.abandoned() && !evenWhenAbandoned) || !channel.output || bytes.empty()) {
        return;
    }
    auto& console = run.console;
    for (;;) {
        const auto result = channel.output->write(bytes);
        if (result) {
            return;
        }
        bytes.remove_prefix(std::min(result.written, bytes.size()));
        forms::useElement(console, session::element::Normal);
        forms::showStatus(console, 28, "Error writing to " + channel.channelName + "...");
        run.abortKey = console.keys.wait();
        forms::clearStatusLine(console);
        if (run.abortKey->isEscape()) {
            channel.bytesDropped = true;
            return;
        }
        showPrinting(console);
    }
}

// What was gathered before an Escape was sent as far as the report is concerned, so it is
// written at the close even then.
void flushGathered(ReportRun& run, bool evenWhenAbandoned = false) {
    auto& channel = run.channel;
    // Cleared after the write rather than moved out, so that its room is reused.
    writeChecked(run, channel.gathered.view(), evenWhenAbandoned);
    channel.gathered.clear();
}

void sendBytes(ReportRun& run, std::string_view bytes) {
    auto& channel = run.channel;
    if (!channel.gathers) {
        writeChecked(run, bytes);
        return;
    }
    if (run.abandoned()) {
        return;
    }
    channel.gathered.append(bytes);
    if (channel.gathered.size() >= GatheredWrite) {
        flushGathered(run);
    }
}

} // namespace

bool openOutputChannel(ReportRun& run) {
    auto& console = run.console;
    auto& channel = run.channel;
    channel = OutputChannel{};
    const std::string printerDestination =
        run.context.block.fileNames[session::names::PrinterDestination].str();
    bool ask = printerDestination != ScreenName;
    if (!ask) {
        channel.destination = ReportDestination::Screen;
        channel.channelName = printerDestination;
    }
    for (;;) {
        // Set again at every question: a printer chosen after a failed file keeps its width.
        channel.deviceWidth = run.printer().formsWidth;
        channel.extraLineFeed.clear();
        if (ask) {
            const auto chosen = askDestination(console);
            if (!chosen) {
                channel.destination = ReportDestination::None;
                return false;
            }
            forms::clearStatusLine(console);
            channel.destination = *chosen;
            channel.channelName =
                *chosen == ReportDestination::Screen ? std::string(ScreenName) : printerDestination;
            if (*chosen == ReportDestination::File) {
                channel.deviceWidth = FileDeviceWidth;
                if (!askReportFileName(run)) {
                    channel.destination = ReportDestination::None;
                    return false;
                }
                if (run.printerControl(3).find('\n') == std::string::npos) {
                    channel.extraLineFeed = "\n";
                }
            }
        }
        forms::useElement(console, session::element::Normal);
        forms::showStatus(console, 31, "Opening file " + channel.channelName);
        std::string reason;
        if (openChannel(run, reason)) {
            channel.lineEnd = run.printerControl(3) + channel.extraLineFeed;
            return true;
        }
        forms::errorTone(console);
        showShortStatus(console, 26, "Unable to open file " + channel.channelName + "...");
        forms::waitAnyKey(console);
        if (channel.destination == ReportDestination::Screen) {
            channel.destination = ReportDestination::None;
            return false;
        }
        ask = true;
    }
}

void sendText(ReportRun& run, std::string_view text) {
    auto& channel = run.channel;
    if (!channel.output || !channel.teletype || text.empty()) {
        sendBytes(run, text);
        return;
    }
    // The teletype would obey a carriage return, line feed or backspace stored in a name; they
    // go out as blanks and their glyphs are put in their cells afterwards.
    std::string shown(text);
    bool controls = false;
    for (auto& c : shown) {
        if (c == '\r' || c == '\n' || c == '\b') {
            c = ' ';
            controls = true;
        }
    }
    sendBytes(run, shown);
    if (!controls) {
        return;
    }
    auto& screen = run.console.screen;
    const int row = screen.cursorRow();
    const int first = screen.cursorColumn() - static_cast<int>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int column = first + static_cast<int>(i);
        if (shown[i] != text[i] && platform::ScreenBuffer::inside(row, column)) {
            screen.put(row, column, static_cast<std::uint8_t>(text[i]), screen.attribute());
        }
    }
}

void sendControl(ReportRun& run, std::string_view bytes) {
    sendBytes(run, bytes);
}

void sendLine(ReportRun& run, int blanks, std::string_view text, std::string_view lineEnd) {
    auto& channel = run.channel;
    if (channel.gathers && !run.abandoned()) {
        // A file, the common case: the whole line gathered in one place.
        auto& gathered = channel.gathered;
        gathered.appendBlanks(static_cast<std::size_t>(blanks));
        gathered.append(text);
        gathered.append(lineEnd);
        if (gathered.size() >= GatheredWrite) {
            flushGathered(run);
        }
        return;
    }
    static constexpr std::string_view Blanks = "                                ";
    for (int left = blanks; left > 0; left -= static_cast<int>(Blanks.size())) {
        sendText(run, Blanks.substr(0, static_cast<std::size_t>(left)));
    }
    sendText(run, text);
    sendControl(run, lineEnd);
}

void closeOutputChannel(ReportRun& run) {
    auto& channel = run.channel;
    if (!channel.output) {
        return;
    }
    if (!channel.bytesDropped) {
        flushGathered(run, true);
    }
    // A file that lost bytes to a write error has a hole: the old one is better kept whole.
    if (channel.bytesDropped && channel.gathers) {
        channel.output->abandon();
        channel.output.reset();
        return;
    }
    const auto closed = channel.output->close();
    channel.output.reset();
    if (!closed) {
        auto& console = run.console;
        forms::useElement(console, session::element::Normal);
        forms::showStatus(console, 28, "Error writing to " + channel.channelName + "...");
        run.abortKey = console.keys.wait();
        forms::clearStatusLine(console);
    }
}

} // namespace report
