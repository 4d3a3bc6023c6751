/*
 * Converts code page 437 text to UTF-8, copying plain ASCII directly.
 */
#include "export/pc_text.hpp"

#include "platform/code_page_437.hpp"

#include <algorithm>

namespace exports {

bool isPlainPcText(std::string_view pcText) {
    // Bytes from 0x80 on fail whether char is signed (negative) or unsigned.
    return std::all_of(pcText.begin(), pcText.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::string utf8FromPc(std::string_view pcText) {
    if (isPlainPcText(pcText)) {
        return std::string(pcText);
    }
    return platform::codePage437ToUtf8(pcText);
}

} // namespace exports
