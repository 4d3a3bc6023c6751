#include "selection/reset_selection.hpp"

#include "database/name_file.hpp"
#include "selection/selection_summary.hpp"

namespace selection {

void resetSelectionToFullFile(startup::Program& program) {
    auto& state = program.selection;
    const Base previousBase = state.selectionBase;
    state.selectionBase = Base::None;
    state.selectedCount = 0;
    state.secondaryCount = 0;
    state.individualCount = 0;
    if (database::openNameFile(program.console, program.block.fileNames[startup::names::NameFile],
                               program.database, program.work.interactive())) {
        state.recreate(program.database.individualCount);
        state.selectAll();
        state.selectionBase = Base::FullFile;
    }
    showSelectionSummary(program.console, state, previousBase);
    program.files.closeAll();
}

} // namespace selection
