/*
 * Turns the path a user gives into a session block whose file names lead to the right folder.
 * locateDatabase picks the source of the block, and fromBlockFile checks a block that comes from
 * disk. Blocks from either source then pass through placeFileNames, which rewrites the names in
 * place, so DatabaseLocation::file has to be asked after that step to get placed paths.
 */
#include "database_location.hpp"

#include "dbkit/session_defaults.hpp"
#include "plain_file.hpp"
#include "platform/record_file.hpp"
#include "platform/shown_text.hpp"
#include "session/session_block_file.hpp"

namespace qdb {
namespace {

constexpr const char* BlockName = "SESSION.BLK";

// Entry 0 names a device, not a file of the folder.
void placeFileNames(DatabaseLocation& location) {
    auto& names = location.block.fileNames;
    for (int entry = names.lower; entry <= names.upper(); ++entry) {
        // A blank entry stays blank: joined to the folder it would become the folder's own path
        // and look like a named file.
        const auto stored = names[entry].trimmed();
        if (entry == session::names::PrinterDestination || stored.empty() ||
            std::filesystem::path(std::string(stored)).is_absolute()) {
            continue;
        }
        // With the folder data and the stored name NAME.DAT, the entry becomes data/NAME.DAT, or
        // the path resolveFileName returns for it.
        const auto placed = location.folder / std::string(stored);
        const auto resolved = platform::resolveFileName(placed.string());
        // A name that can lead to no file stays as written, for the message to show it.
        names[entry] = platform::FixedText::of((resolved.empty() ? placed : resolved).string());
    }
}

std::optional<DatabaseLocation> fromBlockFile(const std::filesystem::path& path,
                                              std::string& error) {
    if (auto why = whyUnreadable(path); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    std::string reason;
    auto block = session::readSessionBlockFile(path, reason);
    if (!block) {
        error = platform::shown(path) + " is no session block: " + reason;
        return std::nullopt;
    }
    // An empty string means that nothing is missing, so the first character decides.
    if (const char* missing = session::missingSessionMember(*block); *missing != '\0') {
        error = platform::shown(path) + " is no usable session block: " + missing;
        return std::nullopt;
    }
    DatabaseLocation location{path.parent_path(), std::move(*block)};
    // A bare SESSION.BLK has an empty parent path; its folder is the current one.
    if (location.folder.empty()) {
        location.folder = ".";
    }
    return location;
}

} // namespace

std::string whyNoFileName(const std::filesystem::path& path) {
    return !path.empty() && platform::resolveFileName(path.string()).empty()
               ? "the name holds a control character"
               : std::string();
}

std::filesystem::path DatabaseLocation::file(int entry) const {
    return std::string(block.fileNames[entry].trimmed());
}

std::optional<DatabaseLocation> locateDatabase(const std::filesystem::path& given,
                                               std::string& error) {
    std::error_code ec;
    std::optional<DatabaseLocation> location;
    if (std::filesystem::is_directory(given, ec)) {
        const auto block = platform::resolveFileName((given / BlockName).string());
        // An empty path from resolveFileName does not exist either, so it also leads to the
        // default block.
        if (std::filesystem::exists(block, ec)) {
            location = fromBlockFile(block, error);
        } else {
            location = DatabaseLocation{given, dbkit::defaultSessionBlock()};
        }
    } else {
        location = fromBlockFile(given, error);
    }
    if (location) {
        placeFileNames(*location);
    }
    return location;
}

} // namespace qdb
