#include "saved_set.hpp"

#include "plain_file.hpp"
#include "platform/shown_text.hpp"

namespace qdb {

std::string openSavedSet(database::Database& db, const std::filesystem::path& file) {
    if (auto why = whyUnreadable(file); !why.empty()) {
        return why;
    }
    if (!selection::openSelectFile(db, file)) {
        return "cannot use " + platform::shown(file) + ": the NAME file holds no individuals";
    }
    return {};
}

std::string savedSetFailure(const std::filesystem::path& file, const selection::SetResult& result) {
    const auto shown = platform::shown(file);
    return result.outcome == selection::SetOutcome::Unmatched
               ? shown + " holds a selection of another NAME file, or of another size of it"
               : shown + " is no SELECT work file, or one cut short";
}

} // namespace qdb
