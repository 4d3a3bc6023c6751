/*
 * Shows why an open failed and holds the program until a key is pressed.
 */
#include "database/file_messages.hpp"

#include "forms/status_line.hpp"

namespace database {

void showOpenFailure(forms::Console& console, int column, std::string_view message,
                     AfterKey after) {
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, column, message);
    if (after == AfterKey::ClearStatus) {
        forms::waitAnyKey(console);
    } else {
        // Waiting on the keys directly leaves the message on the status line.
        console.keys.wait();
    }
}

} // namespace database
