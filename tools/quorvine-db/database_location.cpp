#include "database_location.hpp"

#include "dbkit/database_writer.hpp"
#include "options/option_file.hpp"
#include "platform/shown_text.hpp"
#include "session/session_block_file.hpp"

namespace qdb {
namespace {

constexpr const char* BlockName = "SESSION.BLK";

std::filesystem::path inFolder(const std::filesystem::path& folder, std::string_view stored) {
    while (!stored.empty() && stored.back() == ' ') {
        stored.remove_suffix(1);
    }
    const std::filesystem::path name(stored);
    return name.is_absolute() ? name : folder / name;
}

} // namespace

std::optional<DatabaseLocation> locateDatabase(const std::filesystem::path& db,
                                               std::string& error) {
    std::error_code ec;
    DatabaseLocation where;
    std::filesystem::path blockFile;
    if (std::filesystem::is_directory(db, ec)) {
        where.folder = db;
        if (std::filesystem::exists(db / BlockName, ec)) {
            blockFile = db / BlockName;
        }
    } else if (std::filesystem::exists(db, ec)) {
        where.folder = db.parent_path().empty() ? "." : db.parent_path();
        blockFile = db;
    } else {
        error = "no such session block or database folder: " + platform::shown(db);
        return std::nullopt;
    }
    where.options = where.folder / options::option_file_layout::FileName;
    if (blockFile.empty()) {
        const dbkit::DatabaseFileNames names;
        where.name = where.folder / names.name;
        where.address = where.folder / names.address;
        where.misc = where.folder / names.misc;
        where.index = where.folder / names.index;
        where.work = where.folder / names.work;
        return where;
    }
    std::string why;
    where.block = session::readSessionBlockFile(blockFile, why);
    if (!where.block) {
        error = platform::shown(blockFile) + ": " + why;
        return std::nullopt;
    }
    const auto& files = where.block->fileNames;
    namespace n = session::names;
    where.name = inFolder(where.folder, files[n::NameFile].view());
    where.address = inFolder(where.folder, files[n::AddressFile].view());
    where.misc = inFolder(where.folder, files[n::MiscFile].view());
    where.index = inFolder(where.folder, files[n::IndexFile].view());
    where.work = inFolder(where.folder, files[n::RelationshipWorkFile].view());
    return where;
}

} // namespace qdb
