/*
 * Settles where a report's bytes go and how its lines end, then opens that output. prepareChannel
 * must run before openChannel, which relies on the stored name, destination and extra line feed. A
 * failed open returns the system's reason and leaves no newly opened output in the channel.
 */
#include "report/output_channel.hpp"

#include "platform/record_file.hpp"

#include <filesystem>

namespace report {
namespace {

constexpr int FileDeviceWidth = 255;

} // namespace

std::string printerControl(const session::SessionBlock& block, int n) {
    const auto& settings = block.printerSettings;
    return settings.has(n) ? settings[n].str() : std::string();
}

void prepareChannel(OutputChannel& channel, ReportDestination destination, std::string channelName,
                    int formsWidth, const session::SessionBlock& block) {
    channel.destination = destination;
    channel.channelName = std::move(channelName);
    channel.deviceWidth = destination == ReportDestination::File ? FileDeviceWidth : formsWidth;
    channel.extraLineFeed.clear();
    // A file's line end of "\r" becomes "\r\n", while one that already holds a line feed anywhere
    // stays as it is.
    if (destination == ReportDestination::File &&
        printerControl(block, 3).find('\n') == std::string::npos) {
        channel.extraLineFeed.push_back('\n');
    }
    channel.lineEnd = printerControl(block, 3);
    channel.lineEnd += channel.extraLineFeed;
}

ChannelOpen openChannel(OutputChannel& channel, const platform::DeviceEnvironment& devices,
                        const session::SessionBlock& block, platform::ScreenBuffer* screen) {
    const auto target = platform::outputTargetFor(channel.channelName, devices);
    // A screen name without a screen falls through to the off-screen open, whose result decides.
    if (target.kind == platform::OutputTarget::Kind::Screen && screen != nullptr) {
        screen->moveCursor(1, 1);
        channel.output = platform::openScreenOutput(*screen);
        channel.teletype = true;
        channel.screen = screen;
        (void)channel.output->write(std::string_view("\r")); // the screen's writes cannot fail
        return {};
    }
    auto opened = platform::openOffScreenOutput(target);
    if (!opened) {
        return {false, opened.reason};
    }
    channel.output = std::move(opened.output);
    if (target.kind == platform::OutputTarget::Kind::File) {
        // A name that leads to a device or a pipe is written to as it is.
        std::error_code error;
        const auto path = platform::resolveFileName(target.location);
        // A name that does not exist yet counts as a plain file; the error_code overloads keep a
        // failed look-up from throwing.
        channel.gathers =
            !std::filesystem::exists(path, error) || std::filesystem::is_regular_file(path, error);
    }
    if (channel.destination == ReportDestination::Printer) {
        const auto start = printerControl(block, 1) + printerControl(block, 2) +
                           printerControl(block, 3) + channel.extraLineFeed;
        // The start codes go out before any report line, so a printer that refuses them fails the
        // open, and the output just taken over is dropped again.
        if (const auto sent = channel.output->write(start); !sent) {
            channel.output.reset();
            return {false, sent.reason};
        }
    }
    return {};
}

} // namespace report
