#include "platform/message_tail.hpp"

namespace platform {

void MessageTail::add(std::span<const char> bytes) {
    if (bytes.size() >= Kept) {
        text_.assign(bytes.end() - Kept, bytes.end());
        return;
    }
    text_.append(bytes.begin(), bytes.end());
    // Trimmed only once twice the kept size is reached, so that each byte is moved once.
    if (text_.size() >= 2 * Kept) {
        text_.erase(0, text_.size() - Kept);
    }
}

std::string MessageTail::lastLine() const {
    const auto end = text_.find_last_not_of("\r\n ");
    if (end == std::string::npos) {
        return "";
    }
    const auto lineEnd = text_.find_last_of('\n', end);
    const auto start = lineEnd == std::string::npos ? 0 : lineEnd + 1;
    auto line = text_.substr(start, std::min<std::size_t>(end + 1 - start, 200));
    for (auto& c : line) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) {
            c = ' ';
        }
    }
    return line;
}

} // namespace platform
