/*
 * Turns stored values into the words and figures an export shows, and looks up a person's latest
 * marriage.
 */
#include "export/shown_values.hpp"

#include "kinship/long_date.hpp"
#include "selection/selection_state.hpp"

#include <array>
#include <charconv>
#include <utility>

namespace exports {

void appendShownDate(std::string& out, DateValue date, char mark) {
    const auto text = kinship::formatLongDate(date);
    std::string_view view = text.view();
    while (!view.empty() && view.front() == ' ') {
        view.remove_prefix(1);
    }
    while (!view.empty() && view.back() == ' ') {
        view.remove_suffix(1);
    }
    // Without a date the mark is dropped too, so a qualifier never stands alone.
    if (view.empty()) {
        return;
    }
    out += view;
    if (mark != ' ') {
        out += mark;
    }
}

void appendNumber(std::string& out, int n) {
    // The longest int, -2147483648, takes 11 characters; to_chars writes no terminator, so its end
    // pointer bounds the append.
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

std::string shownDate(DateValue date, char mark) {
    std::string shown;
    appendShownDate(shown, date, mark);
    return shown;
}

std::string_view markWord(std::int16_t mark) {
    namespace m = selection::mark;
    static constexpr std::array<std::pair<std::int16_t, std::string_view>, 6> words = {{
        {m::Selected, "selected"},
        {m::Child, "child"},
        {m::Parent, "parent"},
        {m::Spouse, "spouse"},
        {m::SpouseParent, "parent of spouse"},
        {m::ChildSpouse, "spouse of child"},
    }};
    // The order of the table is the precedence: an entry with both the Child and Spouse bits reads
    // "child".
    for (const auto& [bit, word] : words) {
        if ((mark & bit) != 0) {
            return word;
        }
    }
    return "";
}

const ExportMarriage* latestMarriage(const ExportSet& set, const ExportPerson& person) {
    const auto items = set.marriagesOf(person);
    // Relies on marriagesOf listing the latest marriage first.
    return items.empty() ? nullptr : set.marriages.find(items.front());
}

} // namespace exports
