/*
 * Counts and base are cleared before the NAME file is opened; a good open then sizes the table
 * from db.individualCount, selects everyone and puts the base in force.
 */
#include "screens/selection/reset_selection.hpp"

#include "database/name_file.hpp"
#include "screens/files/show_open_result.hpp"
#include "screens/selection/selection_summary.hpp"

namespace selection {

void resetSelectionToFullFile(forms::Console& console, SelectionState& state,
                              database::Database& db, bool interactive) {
    const Base previousBase = state.selectionBase;
    state.selectionBase = Base::None;
    state.selectedCount = 0;
    state.secondaryCount = 0;
    state.individualCount = 0;
    // The open chooses colour element 1 whether or not it has anything to say.
    forms::useElement(console, session::element::Normal);
    const auto opened =
        database::openNameFile(console.block.fileNames[session::names::NameFile], db);
    if (interactive ? database::showOpenResult(console, opened) : opened.opened()) {
        state.recreate(db.individualCount);
        state.selectAll();
        state.selectionBase = Base::FullFile;
    }
    // Reached on both outcomes: previousBase was saved before the reset, so the summary still
    // knows which base was in force.
    showSelectionSummary(console, state, previousBase);
    db.files.closeAll();
}

} // namespace selection
