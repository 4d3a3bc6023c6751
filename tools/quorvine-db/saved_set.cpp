#include "saved_set.hpp"

#include "plain_file.hpp"
#include "platform/shown_text.hpp"
#include "selection/selection_base.hpp"

namespace qdb {
namespace {

// Opens the SELECT work file `file` for a load or a combination. Empty when it opened, else one
// line saying why not.
std::string openSavedSet(database::Database& db, const std::filesystem::path& file) {
    if (auto why = whyUnreadable(file); !why.empty()) {
        return why;
    }
    if (!selection::openSelectFile(db, file)) {
        return "cannot use " + platform::shown(file) + ": the NAME file holds no individuals";
    }
    return {};
}

// Closes the set's file and says why the set in it could not be used, if it could not.
std::string finished(database::Database& db, const std::filesystem::path& file,
                     const selection::SetResult& result) {
    db.files.work.close();
    if (result.done()) {
        return {};
    }
    const auto shown = platform::shown(file);
    return result.outcome == selection::SetOutcome::Unmatched
               ? shown + " holds a selection of another NAME file, or of another size of it"
               : shown + " is no SELECT work file, or one cut short";
}

} // namespace

std::string loadSavedBase(database::Database& db, const std::filesystem::path& file,
                          selection::SelectionState& selection, selection::RuleSet& rules,
                          selection::SecondaryOptions& secondary) {
    if (auto why = openSavedSet(db, file); !why.empty()) {
        return why;
    }
    return finished(
        db, file,
        selection::fillBaseTable(db, selection::Base::SelectFile, selection, rules, secondary));
}

std::string combineSavedSet(database::Database& db, const std::filesystem::path& file,
                            selection::SetOperation operation, selection::SelectionState& selection,
                            selection::RuleSet& rules, selection::SecondaryOptions& secondary) {
    if (auto why = openSavedSet(db, file); !why.empty()) {
        return why;
    }
    return finished(db, file,
                    selection::combineSelectionSet(db, operation, selection, rules, secondary));
}

} // namespace qdb
