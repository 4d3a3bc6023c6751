#include "report/channel_writer.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace report {

// Makes the attempt again after each failure for as long as the control says so; giving up
// drops the rest and abandons the report.
template <typename Attempt> void ChannelWriter::retryUntilSent(Attempt attempt) {
    for (;;) {
        const auto result = attempt();
        if (result) {
            return;
        }
        if (control_.writeFailed(channel_.channelName, result.reason) == WriteErrorAnswer::GiveUp) {
            abandoned_ = true;
            channel_.bytesDropped = true;
            return;
        }
    }
}

// Writes the bytes; what a failed write took is not sent again.
void ChannelWriter::writeChecked(std::string_view bytes, bool evenWhenAbandoned) {
    if ((abandoned_ && !evenWhenAbandoned) || !channel_.output || bytes.empty()) {
        return;
    }
    retryUntilSent([&] {
        const auto result = channel_.output->write(bytes);
        bytes.remove_prefix(std::min(result.written, bytes.size()));
        return result;
    });
}

// What was gathered before an abandon was sent as far as the report is concerned, so it is
// written at the close even then.
void ChannelWriter::flushGathered(bool evenWhenAbandoned) {
    auto& gathered = channel_.gathered;
    if ((abandoned_ && !evenWhenAbandoned) || !channel_.output || gathered.size() == 0) {
        gathered.clear();
        return;
    }
    // Handed over whole, so that a file written behind the report takes the bytes without a
    // copy; what a failure left is sent, and retried, as any write is.
    std::string_view rest = gathered.view();
    bool handedOver = false;
    retryUntilSent([&] {
        const auto result = handedOver ? channel_.output->write(rest)
                                       : channel_.output->writeTaking(gathered.piece());
        handedOver = true;
        rest.remove_prefix(result ? rest.size() : std::min(result.written, rest.size()));
        return result;
    });
    gathered.clear();
}

void ChannelWriter::sendControl(std::string_view bytes) {
    if (!channel_.gathers) {
        writeChecked(bytes);
        return;
    }
    if (abandoned_) {
        return;
    }
    channel_.gathered.append(bytes);
    if (channel_.gathered.size() >= GatheredWrite) {
        flushGathered();
    }
}

void ChannelWriter::sendText(std::string_view text) {
    if (!channel_.output || !channel_.teletype || text.empty() || channel_.screen == nullptr) {
        sendControl(text);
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
    sendControl(shown);
    if (!controls) {
        return;
    }
    auto& screen = *channel_.screen;
    const int row = screen.cursorRow();
    const int first = screen.cursorColumn() - static_cast<int>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int column = first + static_cast<int>(i);
        if (shown[i] != text[i] && platform::ScreenBuffer::inside(row, column)) {
            screen.put(row, column, static_cast<std::uint8_t>(text[i]), screen.attribute());
        }
    }
}

void ChannelWriter::sendLineAsItComes(int blanks, std::string_view text,
                                      std::string_view lineEnd) {
    static constexpr std::string_view Blanks = "                                ";
    for (int left = blanks; left > 0; left -= static_cast<int>(Blanks.size())) {
        sendText(Blanks.substr(0, static_cast<std::size_t>(left)));
    }
    sendText(text);
    sendControl(lineEnd);
}

void ChannelWriter::close() {
    if (!channel_.output) {
        return;
    }
    if (!channel_.bytesDropped) {
        flushGathered(true);
    }
    // A file written behind the report can still fail with its last bytes.
    if (!channel_.bytesDropped) {
        retryUntilSent([&] { return channel_.output->waitUntilWritten(); });
    }
    // A file that lost bytes to a write error has a hole: the old one is better kept whole.
    if (channel_.bytesDropped && channel_.gathers) {
        channel_.output->abandon();
        channel_.output.reset();
        return;
    }
    const auto closed = channel_.output->close();
    channel_.output.reset();
    if (!closed) {
        control_.closeFailed(channel_.channelName, closed.reason);
    }
}

} // namespace report
