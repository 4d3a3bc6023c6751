/*
 * Appends the default NAME file name to a folder; other paths, including one whose query fails,
 * come back unchanged.
 */
#include "database_argument.hpp"

#include "dbkit/database_writer.hpp"

#include <system_error>

namespace qdb {

std::filesystem::path nameFileOf(const std::filesystem::path& given) {
    std::error_code ec;
    return std::filesystem::is_directory(given, ec) ? given / dbkit::DatabaseFileNames{}.name
                                                    : given;
}

} // namespace qdb
