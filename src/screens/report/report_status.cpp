/*
 * Writes the report's status messages, either through the common showStatus or as a row built by
 * hand that is padded no further than column 71.
 */
#include "screens/report/report_status.hpp"

#include "forms/status_line.hpp"

namespace report {
namespace {
constexpr int ShortStatusEnd = 71;
}

void showPrinting(forms::Console& console) {
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, PrintingColumn, PrintingMessage);
}

void showShortStatus(forms::Console& console, int column, std::string_view message) {
    forms::useElement(console, session::element::Normal);
    console.screen.showCursor(false);
    // Column 26 takes 25 blanks, which puts the message's first character at column 26.
    std::string row(static_cast<std::size_t>(column > 1 ? column - 1 : 0), ' ');
    row.append(message);
    // This only pads; a longer row is written uncut.
    if (row.size() < ShortStatusEnd) {
        row.resize(ShortStatusEnd, ' ');
    }
    console.screen.write(forms::StatusRow, 1, row);
}

} // namespace report
