/*
 * Asks which pages of a report to print and writes each answer into the caller's range as soon as
 * it is known. Nothing is rolled back when a later question is left. The range also carries a
 * value in: the first page it holds is what the last question offers.
 */
#include "screens/report/page_range_question.hpp"

#include "forms/field_editor.hpp"
#include "forms/field_value.hpp"
#include "forms/status_line.hpp"
#include "platform/text_helpers.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace report {
namespace {

constexpr int FirstPageColumn = 51;
constexpr int FirstPageWidth = 4;

// Extended keys are ruled out because their code could equal that of a character.
bool isKey(platform::Key key, char c) {
    return !key.extended && key.code == static_cast<unsigned char>(c);
}

} // namespace

void askPageRange(forms::Console& console, const options::ReportOptions& o, PageRange& range) {
    forms::useElement(console, session::element::Normal);
    if (o.OMG == 0) {
        // With no odd/even question asked, flags left by an earlier report have to be cleared
        // here.
        range.onlyOddPages = false;
        range.onlyEvenPages = false;
    } else {
        forms::showStatus(console, 9,
                          "Print:   1) Full Report  2) Only ODD Pages  3) Only EVEN Pages");
        const auto key = console.keys.wait();
        if (key.isEscape()) {
            return;
        }
        // Any key other than 2 or 3, not just 1, leaves both flags false and so gives the full
        // report.
        range.onlyEvenPages = isKey(key, '3');
        range.onlyOddPages = isKey(key, '2');
    }
    // Only raises the first page: with FPG at 5, a range at 0 becomes 5 and one at 12 stays 12.
    // Escape at the next question keeps the raised value.
    if (o.FPG > range.firstPageToPrint) {
        range.firstPageToPrint = o.FPG;
    }
    forms::showStatus(console, 23, "Start at Beginning of Report? (Y/N)");
    const auto key = console.keys.wait();
    if (key.isEscape()) {
        return;
    }
    const bool no =
        !key.extended && platform::upperFirst(std::string(1, static_cast<char>(key.code))) == "N";
    // Only N or n leads on to the page number; any other key but Escape starts at the beginning,
    // stored as 0.
    if (!no) {
        range.firstPageToPrint = 0;
        return;
    }
    forms::showStatus(console, 25, "Enter First Page to Print=");
    forms::useElement(console, session::element::NumberField);
    console.screen.write(
        forms::StatusRow, FirstPageColumn,
        platform::rightAligned(range.firstPageToPrint, FirstPageWidth).substr(0, FirstPageWidth));
    const auto end = forms::editField(console, forms::StatusRow, FirstPageColumn,
                                      FirstPageColumn + FirstPageWidth - 1);
    const auto typed = forms::readFieldText(console);
    forms::useElement(console, session::element::Normal);
    if (end == platform::EscapeChar) {
        return;
    }
    // The number is held to -32768 to 32767 before the cast; plain numbers that fit the four
    // columns, up to 9999, pass unchanged.
    range.firstPageToPrint = static_cast<int>(
        std::clamp<long>(forms::roundedFieldNumber(typed), std::numeric_limits<std::int16_t>::min(),
                         std::numeric_limits<std::int16_t>::max()));
}

} // namespace report
