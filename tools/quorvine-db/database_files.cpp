/*
 * Runs the given opener on the path an entry names, against the shared database, and turns a
 * failure into a message.
 */
#include "database_files.hpp"

#include "platform/shown_text.hpp"

namespace qdb {

std::string DatabaseFiles::open(int entry, std::string_view kind, Open opener) {
    const auto path = location.file(entry);
    const auto opened = opener(platform::FixedText::of(path.string()), db);
    if (opened) {
        return {};
    }
    return std::string(kind) + ' ' + platform::shown(path) + ": " + opened.reason;
}

} // namespace qdb
