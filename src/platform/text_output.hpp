#pragma once

#include "platform/save_bytes.hpp"
#include "platform/screen_buffer.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct [[nodiscard]] OutputResult {
    bool ok = true;
    std::string reason;      // the system's text for what failed
    std::size_t written = 0; // how much of a failed write went out; a retry sends the rest
    explicit operator bool() const { return ok; }
};

// Where a report's text goes: bytes in code page 437, printer control codes included, sent as
// they are. Every write and the close answer with the system's reason when they fail.
class TextOutput {
  public:
    virtual ~TextOutput() = default;
    virtual OutputResult write(std::span<const std::uint8_t> bytes) = 0;
    OutputResult write(std::string_view text) {
        return write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    // Writes `bytes`, which the caller has no more use for, and leaves it empty with room of its
    // own: an output that writes behind its caller takes them over instead of copying them. On
    // a failure they are the caller's as they were, and the rest is sent with `write`.
    virtual OutputResult writeTaking(SaveBytes& bytes) {
        auto result = write(std::span<const std::uint8_t>(bytes));
        if (result) {
            bytes.clear();
        }
        return result;
    }
    // Waits until every byte written so far has gone out, for an output that writes behind its
    // caller; fails, with nothing written, as a write does, and calling it again is the retry.
    virtual OutputResult waitUntilWritten() { return {}; }
    // Ends the output: a file is put in place of the old one, a spooler is waited for and its
    // exit status checked. Closing again does nothing.
    virtual OutputResult close() = 0;
    // Ends the output without delivering it, when the user went back before the report began:
    // a file leaves the old one as it was, a spooler is stopped before it can print anything.
    // What a device was sent is gone already.
    virtual void abandon() {
        (void)close(); // nothing is delivered, so nothing can fail to be
    }
};

struct [[nodiscard]] OpenedOutput {
    std::unique_ptr<TextOutput> output;
    std::string reason; // why it could not be opened
    explicit operator bool() const { return output != nullptr; }
};

// A file, replaced whole when the output closes (through the safe save); a path that names a
// device or a pipe already there is written to as it is.
OpenedOutput openFileOutput(const std::filesystem::path& path);
// A device that must already exist, such as a printer port or a serial line.
OpenedOutput openDeviceOutput(const std::filesystem::path& path);
// A print spooler: `command` split at blanks, the first word the program (looked for on PATH
// unless it holds a slash), run without a shell and fed on its standard input. What it prints
// is kept off the screen; the last line of it explains a failed exit.
OpenedOutput openSpoolerOutput(std::string_view command);
// The screen as a teletype: text from the cursor in the current colours, carriage return and
// line feed obeyed, rows 1 to 24 scrolling; the status line is never touched.
std::unique_ptr<TextOutput> openScreenOutput(ScreenBuffer& screen);

// What a channel name stands for.
struct OutputTarget {
    enum class Kind { File, Device, Spooler, Screen };
    Kind kind = Kind::File;
    std::string location; // the file or device path, or the spooler command
    friend bool operator==(const OutputTarget&, const OutputTarget&) = default;
};

// What the device mapping asks of the system, so that tests need not change it.
struct DeviceEnvironment {
    std::function<std::optional<std::string>(const std::string& name)> variable;
    std::function<bool(const std::string& program)> installed;
};
DeviceEnvironment systemDeviceEnvironment();

// "LPT1:", "LPT2:", "COM1:" and "COM2:" go where QUORVINE_LPT1 ... QUORVINE_COM2 say (a value
// starting with "|" is a spooler command, any other a device path); unset, the printer ports go
// to the system's lp when it is installed, else to /dev/lp0 and /dev/lp1, the serial ports to
// /dev/ttyS0 and /dev/ttyS1. "SCRN:" is the screen; any other name is a file. Trailing blanks
// of a stored name are not part of it.
OutputTarget outputTargetFor(std::string_view channelName, const DeviceEnvironment& environment);
OpenedOutput openOutput(const OutputTarget& target, ScreenBuffer& screen);
// The same where there is no screen: the screen itself fails to open.
OpenedOutput openOffScreenOutput(const OutputTarget& target);

} // namespace platform
