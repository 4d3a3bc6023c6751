/*
 * Edits the file name fields on the main screen and stores the changed ones in the block's table
 * only after the edit is accepted. Escape instead writes the stored names back over whatever was
 * typed.
 */
#include "startup/file_names_command.hpp"

#include "forms/field_editor.hpp"
#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "layouts/main_menu_layout.hpp"
#include "screens/selection/reset_selection.hpp"
#include "startup/main_screen.hpp"

namespace startup {
namespace {

constexpr forms::EditRegion FileNameRegion{6, 11, 19, 32};

} // namespace

void changeFileNames(Program& program) {
    auto& console = program.console;
    forms::showStatus(console, 24, "Change FILE Names, then Press F1");
    if (forms::editRegion(console, FileNameRegion, 6, 19) == platform::EscapeChar) {
        showFileNames(program);
        return;
    }
    forms::clearStatusLine(console);
    bool nameFileChanged = false;
    // The walk and FileNameFieldEntries advance in step, so the entries must be listed in the
    // order the walk visits the fields.
    auto walk = layouts::fileNameFields();
    for (int entry : layouts::FileNameFieldEntries) {
        const bool changed = storeEditedName(program.block.fileNames[entry],
                                             forms::readNamedField(console, walk)->text);
        if (entry == session::names::NameFile) {
            nameFileChanged = changed;
        }
    }
    if (nameFileChanged) {
        selection::resetSelectionToFullFile(program.console, program.selection, program.database,
                                            program.work.interactive());
    }
    // Shows the names as now stored, each cut or padded to its field.
    showFileNames(program);
}

} // namespace startup
