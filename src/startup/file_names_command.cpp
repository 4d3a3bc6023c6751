#include "startup/file_names_command.hpp"

#include "forms/field_editor.hpp"
#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "layouts/main_menu_layout.hpp"
#include "selection/reset_selection.hpp"
#include "startup/main_screen.hpp"

namespace startup {
namespace {

constexpr forms::EditRegion FileNameRegion{6, 11, 19, 32};
// The table entries of the fields NFS, AFS, MFS, IFS, RFW and SFW, in walk order.
constexpr int FieldEntries[] = {
    names::NameFile,  names::AddressFile,          names::MiscFile,
    names::IndexFile, names::RelationshipWorkFile, names::SelectWorkFile};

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
    auto walk = forms::LayoutWalk::whole(layouts::mainMenuLayout());
    for (int entry : FieldEntries) {
        const auto field = forms::readNamedField(console, walk);
        auto& stored = program.block.fileNames[entry];
        const platform::FixedText typed(stored.width(), field->text);
        if (entry == names::NameFile) {
            nameFileChanged = typed != stored;
        }
        stored = typed;
    }
    if (nameFileChanged) {
        selection::resetSelectionToFullFile(program);
    }
    showFileNames(program);
}

} // namespace startup
