/*
 * Drops the current selection, then selects every individual if the NAME file opens; the summary
 * is shown and the files are closed either way.
 */
#include "selection/reset_selection.hpp"

#include "database/name_file.hpp"
#include "selection/selection_summary.hpp"

namespace selection {

void resetSelectionToFullFile(forms::Console& console, SelectionState& state,
                              database::Database& db, bool interactive) {
    // Saved before the reset overwrites it, because the summary takes the old base beside the new
    // state.
    const Base previousBase = state.selectionBase;
    state.selectionBase = Base::None;
    state.selectedCount = 0;
    state.secondaryCount = 0;
    state.individualCount = 0;
    if (database::openNameFile(console, console.block.fileNames[session::names::NameFile], db,
                               interactive)) {
        state.recreate(db.individualCount);
        state.selectAll();
        state.selectionBase = Base::FullFile;
    }
    showSelectionSummary(console, state, previousBase);
    db.files.closeAll();
}

} // namespace selection
