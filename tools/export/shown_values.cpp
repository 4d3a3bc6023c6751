#include "export/shown_values.hpp"

#include "kinship/long_date.hpp"
#include "selection/selection_state.hpp"

#include <array>
#include <utility>

namespace exports {

std::string shownDate(DateValue date, char mark) {
    const auto text = kinship::formatLongDate(date);
    std::string_view view = text.view();
    const auto first = view.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return "";
    }
    view = view.substr(first, view.find_last_not_of(' ') - first + 1);
    std::string shown(view);
    if (mark != ' ') {
        shown += mark;
    }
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
    for (const auto& [bit, word] : words) {
        if ((mark & bit) != 0) {
            return word;
        }
    }
    return "";
}

const ExportMarriage* latestMarriage(const ExportSet& set, const ExportPerson& person) {
    const auto items = set.marriagesOf(person);
    return items.empty() ? nullptr : set.marriages.find(items.front());
}

} // namespace exports
