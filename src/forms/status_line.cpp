/*
 * Writes messages and questions on the status row and reads the keys that answer them. showStatus
 * builds the whole row in one string, so an older message is overwritten by the same write;
 * askYesNo shows its question again after each wrong key.
 */
#include "forms/status_line.hpp"

#include "platform/text_helpers.hpp"

#include <string>

namespace forms {
namespace {
constexpr int LastBlankedColumn = 78;
}

void showStatus(Console& console, int column, std::string_view message) {
    console.screen.showCursor(false);
    std::string row(static_cast<std::size_t>(column > 1 ? column - 1 : 0), ' ');
    row.append(message);
    if (row.size() < LastBlankedColumn) {
        row.resize(LastBlankedColumn, ' ');
    }
    console.screen.write(StatusRow, 1, row);
    // Column 10 and a message of 5 characters give 9 blanks and a cursor at 15, right after the
    // text.
    console.screen.moveCursor(StatusRow, column + static_cast<int>(message.size()));
}

void clearStatusLine(Console& console) {
    useElement(console, session::element::Normal);
    console.screen.showCursor(false);
    console.screen.write(StatusRow, 1, std::string(LastBlankedColumn, ' '));
}

void errorTone(Console& console) {
    console.tone.sound(console.block.toneFrequency, console.block.toneDuration);
}

platform::Key waitAnyKey(Console& console) {
    const auto key = console.keys.wait();
    clearStatusLine(console);
    return key;
}

bool askYesNo(Console& console, int column, std::string_view question) {
    for (;;) {
        showStatus(console, column, question);
        const auto key = console.keys.wait();
        // An extended key's code is not read as a letter, so such a key falls through to the error
        // tone.
        if (!key.extended) {
            const char answer =
                platform::upperFirst(std::string(1, static_cast<char>(key.code)))[0];
            if (answer == 'Y') {
                return true;
            }
            if (answer == 'N') {
                return false;
            }
        }
        errorTone(console);
    }
}

} // namespace forms
