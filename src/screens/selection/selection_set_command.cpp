/*
 * Saves the selection to the SELECT work file or combines it with the set stored there. Both
 * directions first open that file through openSelectFileShowing, which refuses while
 * db.individualCount is 0, so the NAME file is opened before it. saveSelectionSet and
 * combineSelectionSet do the work and take the callback from timedSteps to show their progress;
 * the code here adds the key menu, the messages and the closing summary.
 */
#include "screens/selection/selection_set_command.hpp"

#include "database/name_file.hpp"
#include "database/open_result.hpp"
#include "forms/status_line.hpp"
#include "platform/record_file.hpp"
#include "platform/text_helpers.hpp"
#include "screens/files/show_open_result.hpp"
#include "screens/selection/selection_summary.hpp"
#include "selection/selection_counts_text.hpp"

#include <string>

namespace selection {
namespace {

const platform::FixedText& selectFileName(const SelectionSetContext& context) {
    return context.console.block.fileNames[session::names::SelectWorkFile];
}

// Each step shown with the time of day it was reached at.
SetProgress timedSteps(SelectionSetContext& context) {
    // Holds the context by reference, so the callback must not outlive it; the callers here pass
    // it straight into the call that uses it.
    return [&context](int column, const std::string& lead) {
        forms::showStatus(context.console, column,
                          lead + platform::timeOfDayText(context.clock.now()));
    };
}

void showUnableToOpen(SelectionSetContext& context) {
    forms::showStatus(context.console, 25,
                      database::unableToOpen("Unable to open file ", selectFileName(context)));
    forms::waitAnyKey(context.console);
}

void showAndWait(SelectionSetContext& context, int column, const std::string& message) {
    forms::showStatus(context.console, column, message);
    context.console.keys.wait();
}

void saveShowing(SelectionSetContext& context, platform::SaveSystem& saves) {
    // The path comes from the work file in db, so openSelectFileShowing must have succeeded before
    // this.
    const auto saved =
        saveSelectionSet(context.db.files.work.path(), context.db, context.selection, context.rules,
                         context.secondaryOptions, saves, timedSteps(context));
    if (!saved) {
        showUnableToOpen(context);
    }
}

SetOperation operationForKey(int key, const SelectionState& state) {
    switch (key) {
    case '3':
        // Merging into no table at all is loading, words included.
        return state.individualCount == 0 ? SetOperation::Load : SetOperation::Merge;
    case '4':
        return SetOperation::And;
    case '5':
        return SetOperation::Exclude;
    // Key 2 arrives here; key 1 is a save, which the caller handles without asking for an
    // operation.
    default:
        return SetOperation::Load;
    }
}

} // namespace

bool openSelectFileShowing(SelectionSetContext& context) {
    // Returns without a message, unlike the failed open below.
    if (context.db.individualCount == 0) {
        return false;
    }
    if (!openSelectFile(context.db, platform::resolveFileName(selectFileName(context).view()))) {
        showUnableToOpen(context);
        return false;
    }
    return true;
}

bool loadSelectionSetShowing(SelectionSetContext& context, SetOperation operation) {
    auto& state = context.selection;
    const auto combined = combineSelectionSet(context.db, operation, state, context.rules,
                                              context.secondaryOptions, timedSteps(context));
    // The result carries the failure's text and its column, and the summary on screen is left as
    // it was.
    if (!combined.done()) {
        showAndWait(context, combined.column, combined.message);
        return false;
    }
    showSelectionSummary(context.console, state, Base::None);
    showAndWait(context, 11, selectionCountsText(state));
    return true;
}

void runSelectionSetCommand(SelectionSetContext& context, platform::SaveSystem& saves) {
    auto& console = context.console;
    if (database::openNameFileShowing(console, context.db)) {
        forms::showStatus(console, 15, "Enter:  1)Save  2)Load  3)Merge  4)AND  5)Exclude");
        for (;;) {
            const auto key = console.keys.wait();
            if (key.isEscape()) {
                break;
            }
            if (key.extended || key.code < '1' || key.code > '5') {
                forms::errorTone(console);
                continue;
            }
            if (openSelectFileShowing(context)) {
                if (key.code == '1') {
                    saveShowing(context, saves);
                } else {
                    loadSelectionSetShowing(context, operationForKey(key.code, context.selection));
                }
            }
            // Reached after one valid choice whether it worked or not, so trying again means
            // giving the command anew.
            break;
        }
    }
    // Also run after Escape or a failed open of the NAME file, so the summary is redrawn and the
    // files are closed on every way out.
    showSelectionSummary(console, context.selection, Base::None);
    context.db.files.closeAll();
}

} // namespace selection
