/*
 * Runs the F3 command: a prompt loop that hands control to the base chooser, the rule editor or
 * the rule pass, which work on the objects lent in SelectCommand. Choosing a base opens the NAME
 * file, makes a fresh table for its number of individuals and has fillTable fill it from the
 * source that the base names. Escape at either prompt leads out through leaveSelectCommand.
 */
#include "screens/selection/select_command.hpp"

#include "database/relationship_work_file.hpp"
#include "forms/layout.hpp"
#include "forms/status_line.hpp"
#include "layouts/main_menu_layout.hpp"
#include "layouts/report_options_layouts.hpp"
#include "layouts/rule_screen_layout.hpp"
#include "screens/files/show_open_result.hpp"
#include "screens/options/options_panel.hpp"
#include "screens/selection/apply_rules.hpp"
#include "screens/selection/rule_editor.hpp"
#include "screens/selection/selection_set_command.hpp"
#include "screens/selection/selection_summary.hpp"
#include "selection/selection_base.hpp"

#include <algorithm>
#include <optional>

namespace selection {
namespace {

constexpr int PromptColumn = 10;

void showPrompt(forms::Console& console, std::string_view prompt) {
    forms::useElement(console, session::element::Normal);
    forms::showStatus(console, PromptColumn, prompt);
}

// The option chosen at the command prompt, or none for Escape.
std::optional<int> readCommandOption(forms::Console& console) {
    for (;;) {
        const auto key = console.keys.wait();
        if (key.isEscape()) {
            return std::nullopt;
        }
        // An extended key is refused even if its code lies between '1' and '3'.
        if (!key.extended && key.code >= '1' && key.code <= '3') {
            return key.code - '0';
        }
        forms::errorTone(console);
    }
}

// The base chosen at the base prompt, or none for Escape.
std::optional<Base> readBaseLetter(forms::Console& console) {
    for (;;) {
        const auto key = console.keys.wait();
        if (key.isEscape()) {
            return std::nullopt;
        }
        const int letter =
            !key.extended && key.code >= 'a' && key.code <= 'z' ? key.code - 32 : key.code;
        if (!key.extended && letter == 'A') {
            return Base::FullFile;
        }
        if (!key.extended && letter == 'B') {
            return Base::SelectFile;
        }
        if (!key.extended && letter == 'C') {
            return Base::RelationshipFile;
        }
        forms::errorTone(console);
    }
}

// Fills the fresh table for `base`; false when its file could not be used.
bool fillTable(SelectCommand& command, Base base) {
    auto& state = command.selection;
    if (base == Base::FullFile) {
        return fillBaseTable(command.db, base, state, command.rules, command.secondaryOptions)
            .done();
    }
    if (base == Base::SelectFile) {
        SelectionSetContext sets{command.console,   command.clock, command.db,
                                 command.selection, command.rules, command.secondaryOptions};
        // The order matters: the load works on the file that the open has set up, and the || skips
        // it when the open fails.
        if (!openSelectFileShowing(sets) || !loadSelectionSetShowing(sets, SetOperation::Load)) {
            return false;
        }
        // The load was handed the rules as well, so the rule screen is redrawn from slot 1 in case
        // they have changed.
        command.rules.currentRule = 1;
        showRule(command.console, command.rules, command.dateFormat);
        return true;
    }
    const auto& workName = command.console.block.fileNames[session::names::RelationshipWorkFile];
    if (!database::showOpenResult(command.console,
                                  database::openRelationshipWorkFile(workName, command.db))) {
        return false;
    }
    return fillBaseTable(command.db, base, state, command.rules, command.secondaryOptions).done();
}

void leaveSelectCommand(SelectCommand& command) {
    auto& console = command.console;
    forms::clearInsideFrame(console, layouts::InnerPanel);
    forms::paintLayout(console, layouts::optionsFooterLayout());
    command.options.optionPage = 0;
    options::showOptionPage(console, command.options, 1);
}

} // namespace

void runSelectCommand(SelectCommand& command) {
    auto& console = command.console;
    forms::clearInsideFrame(console, layouts::InnerPanel);
    forms::paintLayout(console, layouts::ruleScreenLayout());
    command.rules.currentRule = 1;
    showRule(console, command.rules, command.dateFormat);
    for (;;) {
        showPrompt(console, "Select   1) Choose BASE    2) Change RULEs   3) Apply RULEs");
        const auto option = readCommandOption(console);
        if (!option) {
            break;
        }
        forms::clearStatusLine(console);
        if (*option == 1) {
            // Escape at the base prompt ends the whole command, not just option 1; a base that was
            // built brings the user back to this prompt.
            if (!chooseSelectionBase(command)) {
                break;
            }
        } else if (*option == 2) {
            editRules(console, command.rules, command.dateFormat);
        } else {
            // Apart from the date format it holds references, so what applyRules changes in the
            // rules and the selection is changed for this command too.
            RuleApplication run{command.console,   command.clock,     command.db,
                                command.rules,     command.selection, command.secondaryOptions,
                                command.dateFormat};
            applyRules(run);
        }
    }
    leaveSelectCommand(command);
}

bool chooseSelectionBase(SelectCommand& command) {
    auto& console = command.console;
    auto& state = command.selection;
    auto& db = command.db;
    for (;;) {
        showPrompt(console, "Select   A) Full File   B) Select File   C) Relative WRK File");
        const auto chosen = readBaseLetter(console);
        if (!chosen) {
            return false;
        }
        // Kept for two uses: the summary has to know which letter stops being the current one, and
        // a failure puts this base back in force.
        const Base previousBase = state.selectionBase;
        state.selectionBase = *chosen;
        state.baseLetterCode = static_cast<std::int16_t>(*chosen);
        // Shown before the files are opened, so the new letter already stands while the table is
        // being built.
        showSelectionSummary(console, state, previousBase);
        forms::useElement(console, session::element::Normal);
        bool filled = false;
        // The NAME file must be open first, since db.individualCount gives the size of the new
        // table. If the open fails, filled stays false and the existing table is not touched.
        if (database::openNameFileShowing(console, db)) {
            state.recreate(db.individualCount);
            filled = fillTable(command, *chosen);
        }
        if (filled) {
            showSelectionSummary(console, state, previousBase);
            db.files.closeAll();
            return true;
        }
        // The letter just chosen goes back to normal and the base in force before is shown.
        state.selectionBase = previousBase;
        // The roles are turned round from the calls above: when B is chosen while A is in force,
        // those pass A as the previous base, and this one passes B with A back in the state.
        showSelectionSummary(console, state, *chosen);
        // Closed on this path too, because the next turn of the loop opens the files afresh.
        db.files.closeAll();
    }
}

} // namespace selection
