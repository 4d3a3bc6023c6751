/*
 * Writes two right-aligned counts, then up to two base letters, from a selection state it only
 * reads.
 */
#include "screens/selection/selection_summary.hpp"

#include "layouts/main_menu_layout.hpp"
#include "platform/text_helpers.hpp"

#include <string>

namespace selection {
namespace {

constexpr int CountWidth = 5;

void paintBaseLetter(forms::Console& console, Base base, int element) {
    const int index = static_cast<int>(base);
    // Bases count from 1 and the letters from 0, so base 3 takes entry 2; a value outside 1 to 3
    // paints nothing.
    if (index < 1 || index > 3) {
        return;
    }
    const auto& letter = layouts::BaseLetters[index - 1];
    forms::useElement(console, element);
    forms::hideCursorAt(console, letter.row, letter.column);
    console.screen.writeAtCursor(std::string(1, letter.letter));
}

} // namespace

void showSelectionSummary(forms::Console& console, const SelectionState& state, Base previousBase) {
    auto walk = layouts::selectionCountFields();
    forms::nextNamedItem(console, walk);
    // The two counts are added, so 10 selected and 4 secondary entries show as 14.
    console.screen.writeAtCursor(
        platform::rightAligned(state.selectedCount + state.secondaryCount, CountWidth));
    forms::nextNamedItem(console, walk);
    console.screen.writeAtCursor(platform::rightAligned(state.individualCount, CountWidth));
    // The previous letter goes first, so that when both bases are the same the highlight stays.
    paintBaseLetter(console, previousBase, session::element::Normal);
    paintBaseLetter(console, state.selectionBase, session::element::Highlight);
}

} // namespace selection
