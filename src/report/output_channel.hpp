#pragma once

#include "platform/text_output.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct ReportRun;

enum class ReportDestination { None = 0, Screen = 1, Printer = 2, File = 3 };

// The bytes a file is sent, gathered into large writes. Appending is the hot path of a report
// to a file: three appends a line, each a copy into room that is already there.
class GatheredBytes {
  public:
    void append(std::string_view bytes) {
        makeRoom(bytes.size());
        std::copy(bytes.begin(), bytes.end(), bytes_.data() + size_);
        size_ += bytes.size();
    }
    void appendBlanks(std::size_t count) {
        makeRoom(count);
        std::fill_n(bytes_.data() + size_, count, ' ');
        size_ += count;
    }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {bytes_.data(), size_}; }
    void clear() { size_ = 0; }

  private:
    void makeRoom(std::size_t more) {
        if (bytes_.size() - size_ < more) {
            bytes_.resize(std::max(2 * bytes_.size(), size_ + more));
        }
    }

    std::vector<char> bytes_;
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
    // A file is put in place only when it is closed, so what is sent to it is gathered into
    // large writes; a printer, a spooler or the screen gets every line as it is made.
    bool gathers = false;
    GatheredBytes gathered;
    // A write failed and Escape dropped what it had left: the output has a hole.
    bool bytesDropped = false;

    bool toScreen() const { return destination == ReportDestination::Screen; }
};

// Asks for the destination and opens the channel, sending the printer's start sequence. False
// when no destination results: Escape, or a failed open of the screen. A failed open of a
// printer or a file asks again.
bool openOutputChannel(ReportRun& run);

// Sends stored text: the bytes as they are to a printer or a file, and as code page 437 glyphs
// to the screen, where no byte of it is taken for a control code.
void sendText(ReportRun& run, std::string_view text);
// Sends printer control codes or a line end as they are.
void sendControl(ReportRun& run, std::string_view bytes);
// Sends one line of the report: `blanks` blanks, its stored text and its line end.
void sendLine(ReportRun& run, int blanks, std::string_view text, std::string_view lineEnd);

// Ends the output: a file takes the place of the old one, unless a write error left a hole in
// it, and a spooler is waited for. A failure is shown as a write error is, and its key becomes
// the abort key.
void closeOutputChannel(ReportRun& run);

} // namespace report
