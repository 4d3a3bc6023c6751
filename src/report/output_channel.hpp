#pragma once

#include "platform/save_bytes.hpp"
#include "platform/screen_buffer.hpp"
#include "platform/text_output.hpp"
#include "session/session_block.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace report {

enum class ReportDestination { None = 0, Screen = 1, Printer = 2, File = 3 };

// The bytes a file is sent, gathered into large writes. Appending a line is the hot path of a
// report to a file: one check for room, then its pieces copied into room that is already there.
class GatheredBytes {
  public:
    // `blanks` blanks, the text and the line end, one after the other.
    void appendLine(std::size_t blanks, std::string_view text, std::string_view lineEnd) {
        // Room for a short margin's whole block of blanks, of which only `blanks` count.
        makeRoom(std::max(blanks, ShortMargin.size()) + text.size() + lineEnd.size());
        char* const start = reinterpret_cast<char*>(bytes_.data());
        char* at = start + size_;
        // A page margin is a few blanks, and a line end is a byte or two: neither is worth a
        // call.
        if (blanks <= ShortMargin.size()) {
            std::copy_n(ShortMargin.data(), ShortMargin.size(), at);
            at += blanks;
        } else {
            at = std::fill_n(at, blanks, ' ');
        }
        at = std::copy(text.begin(), text.end(), at);
        if (lineEnd.size() <= 2) {
            // Its first and last byte, the same one for a single byte.
            if (!lineEnd.empty()) {
                at[0] = lineEnd.front();
                at[lineEnd.size() - 1] = lineEnd.back();
            }
            at += lineEnd.size();
        } else {
            at = std::copy(lineEnd.begin(), lineEnd.end(), at);
        }
        size_ = static_cast<std::size_t>(at - start);
    }
    void append(std::string_view bytes) {
        makeRoom(bytes.size());
        std::copy(bytes.begin(), bytes.end(), bytes_.data() + size_);
        size_ += bytes.size();
    }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data()), size_}; }
    // The bytes as a piece of their own, for an output to take over whole.
    platform::SaveBytes& piece() {
        bytes_.resize(size_);
        return bytes_;
    }
    // Starts again, in the room that is left, or that a piece taken over left in exchange.
    void clear() {
        bytes_.resize(bytes_.capacity());
        size_ = 0;
    }

  private:
    static constexpr std::string_view ShortMargin = "                ";

    void makeRoom(std::size_t more) {
        if (bytes_.size() - size_ < more) {
            bytes_.resize(std::max(2 * bytes_.size(), size_ + more));
        }
    }

    platform::SaveBytes bytes_;
    std::size_t size_ = 0;
};

// Where one report goes.
struct OutputChannel {
    ReportDestination destination = ReportDestination::None;
    // What is opened, as stored: "SCRN:", the printer destination or the REPORT file name.
    std::string channelName;
    int deviceWidth = 0; // the most characters sent of a line
    // Sent after the line end of the printer control codes: a line feed for a file whose line
    // end has none.
    std::string extraLineFeed;
    // What ends a line not sent to the screen: the printer's line end and the extra line feed,
    // put together once at the open.
    std::string lineEnd;
    std::unique_ptr<platform::TextOutput> output;
    // The output is the screen's teletype (its lines are cut to 79).
    bool teletype = false;
    // The screen the teletype writes on; also what a destination naming the screen opens.
    platform::ScreenBuffer* screen = nullptr;
    // A file is put in place only when it is closed, so what is sent to it is gathered into
    // large writes; a printer, a spooler or the screen gets every line as it is made.
    bool gathers = false;
    GatheredBytes gathered;
    // A write failed and was given up with bytes left: the output has a hole.
    bool bytesDropped = false;

    bool toScreen() const { return destination == ReportDestination::Screen; }
};

// Printer control code n, 1 to 5, of the session block; empty when it has none.
std::string printerControl(const session::SessionBlock& block, int n);

// Makes the channel ready to open for `destination` under `channelName`: a file gets lines of
// up to 255 characters and a line feed after the printer's line end when that has none; the
// rest get the printer's forms width.
void prepareChannel(OutputChannel& channel, ReportDestination destination, std::string channelName,
                    int formsWidth, const session::SessionBlock& block);

struct [[nodiscard]] ChannelOpen {
    bool opened = true;
    std::string reason; // the system's reason when the open failed
    explicit operator bool() const { return opened; }
};

// Opens what the prepared channel's name stands for, on `screen` when it names the screen (a
// run without one, `screen` null, cannot open the screen), and sends a printer its start
// sequence.
ChannelOpen openChannel(OutputChannel& channel, const platform::DeviceEnvironment& devices,
                        const session::SessionBlock& block, platform::ScreenBuffer* screen);

} // namespace report
