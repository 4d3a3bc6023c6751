/*
 * Converts report bytes one at a time into text that a terminal can show without obeying it.
 */
#include "terminal_report.hpp"

#include "platform/code_page_437.hpp"

namespace qdb {

std::string reportForTerminal(std::string_view reportBytes) {
    std::string shown;
    shown.reserve(reportBytes.size());
    for (const char byte : reportBytes) {
        switch (byte) {
        case '\r':
        case '\n':
            shown += byte;
            break;
        // A form feed after a finished line gives one empty line.
        case '\f':
            shown += "\r\n";
            break;
        default:
            shown += platform::codePage437ToUtf8(std::string_view(&byte, 1));
        }
    }
    return shown;
}

} // namespace qdb
