/*
 * Builds an imported database in a hidden folder beside its target and then renames it into the
 * target's place. refusalToReplace() judges from the target's entries whether it may be replaced
 * at all. In StagingFolder, besides() makes the folder, save(), carryOver() and keepProgramFiles()
 * fill it, and moveIntoPlace() comes last, because carryOver() and keepProgramFiles() read the
 * earlier import through target_. path_ names whatever folder the destructor must remove: the
 * unfinished one, the earlier import after a swap, or nothing once a plain rename has used the
 * folder up.
 */
#include "import_folder.hpp"

#include "dbkit/whole_file.hpp"
#include "platform/safe_save.hpp"
#include "platform/shown_text.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace qdb {
namespace {

// Names are compared byte for byte, so "name.dat" is a stranger to refusalToReplace().
constexpr std::array<std::string_view, 9> ImportFiles = {
    "NAME.DAT",    "ADDRESS.DAT", "MISC.DAT",   "INDEX.DAT", "RELATION.WRK",
    "SESSION.BLK", "PRINTER.TBL", "IMPORT.LOG", "PEOPLE.TSV"};
constexpr std::array<std::string_view, 3> ProgramFiles = {"SELECT.WRK", "REPORT.TXT",
                                                          "QUORVINE.OPT"};

// Looks at the entry itself, so a link that leads nowhere still counts as there.
bool isThere(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string systemReason() {
    return std::strerror(errno);
}

} // namespace

// Normalizing keeps a trailing slash as an empty last name: "trees/new/" has no filename, and the
// parent step turns it into "trees/new". Without that step besides() would make its folder inside
// the target, not beside it.
std::filesystem::path folderPath(const std::filesystem::path& given) {
    auto path = given.lexically_normal();
    if (path.filename().empty() && path.has_parent_path()) {
        path = path.parent_path();
    }
    return path;
}

bool isImportFileName(std::string_view name) {
    return std::find(ImportFiles.begin(), ImportFiles.end(), name) != ImportFiles.end();
}

bool isProgramFileName(std::string_view name) {
    return std::find(ProgramFiles.begin(), ProgramFiles.end(), name) != ProgramFiles.end();
}

std::string refusalToReplace(const std::filesystem::path& target, bool force) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(target, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) {
        return "";
    }
    // The status is that of the entry itself, so a link to a folder is refused here too.
    if (status.type() != std::filesystem::file_type::directory) {
        return platform::shown(target) + " exists and is not a folder";
    }
    std::string first;
    std::string stranger;
    long count = 0;
    std::filesystem::directory_iterator entry(target, ec);
    for (; !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
        const auto name = entry->path().filename().string();
        // The first by name, so the message does not change with the folder's own order.
        if (count++ == 0 || name < first) {
            first = name;
        }
        // The name alone is not enough: a folder called NAME.DAT is a stranger as well.
        // is_regular_file() follows links, so a link that leads to a plain file passes.
        std::error_code kind;
        if (stranger.empty() && ((!isImportFileName(name) && !isProgramFileName(name)) ||
                                 !entry->is_regular_file(kind))) {
            stranger = name;
        }
    }
    // An error ends the loop just as the last entry does, so it is checked before anything is
    // concluded from a listing that may be partial.
    if (ec) {
        return "cannot look into " + platform::shown(target) + ": " + ec.message();
    }
    if (count == 0) {
        return "";
    }
    // With MISC.DAT, NAME.DAT and PEOPLE.TSV in the folder, the message names MISC.DAT and "2
    // other entries".
    if (!force) {
        return platform::shown(target) + " already holds " +
               platform::shown(std::string_view(first)) +
               (count > 1 ? " and " + std::to_string(count - 1) + " other entries" : "") +
               "; give --force to replace an earlier import";
    }
    // Even --force does not get past a stranger, since the whole earlier folder is removed after
    // the swap.
    if (!stranger.empty()) {
        return platform::shown(target) + " holds " + platform::shown(std::string_view(stranger)) +
               ", which is no file of an import; it is not replaced";
    }
    return "";
}

std::optional<StagingFolder> StagingFolder::besides(const std::filesystem::path& target,
                                                    std::string& error) {
    const auto folder = folderPath(target);
    const auto parent = folder.parent_path();
    std::error_code ec;
    // create_directories() also returns false when the folder is already there, so only false
    // together with an error is a failure. A bare name such as "new" has no parent, and the work
    // is done in the current folder.
    if (!parent.empty() && !std::filesystem::create_directories(parent, ec) && ec) {
        error = "cannot make the folder " + platform::shown(parent) + ": " + ec.message();
        return std::nullopt;
    }
    // mkdtemp() writes the chosen letters over the six X's in place, so afterwards the string is
    // the real path. Sharing the target's parent keeps both folders under one directory, which the
    // renames and hard links rely on.
    std::string pattern =
        (parent / ("." + folder.filename().string() + ".importing-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a folder beside " + platform::shown(folder) + ": " + systemReason();
        return std::nullopt;
    }
    return StagingFolder(pattern, folder);
}

// A moved-from path has no guaranteed value. It is cleared so that the destructor of the old
// object does not remove the folder the new one owns.
StagingFolder::StagingFolder(StagingFolder&& other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)) {
    other.path_.clear();
}

// Removal errors go into an unused code, because a destructor must not throw.
StagingFolder::~StagingFolder() {
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
}

bool StagingFolder::save(const std::string& name, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    const auto path = path_ / name;
    if (const auto saved = platform::saveFileSafely(path, bytes); !saved) {
        error = "cannot write " + platform::shown(path) + ": " + saved.reason;
        return false;
    }
    return true;
}

// The type is read without following links, so a link is copied as a link; a missing file falls to
// the refusal. Both ways of keeping the file fail if the new folder already has that name.
bool StagingFolder::carryOver(const std::string& name, std::string& error) {
    const auto from = target_ / name;
    const auto to = path_ / name;
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(from, ec).type();
    if (type == std::filesystem::file_type::symlink) {
        std::filesystem::copy_symlink(from, to, ec);
    } else if (type == std::filesystem::file_type::regular) {
        std::filesystem::create_hard_link(from, to, ec);
    } else {
        error = platform::shown(from) + " is no file and cannot be kept in the new folder";
        return false;
    }
    if (ec) {
        error = "cannot keep " + platform::shown(from) + " in the new folder: " + ec.message();
        return false;
    }
    return true;
}

bool StagingFolder::keepProgramFiles(std::string& error) {
    for (const auto name : ProgramFiles) {
        const auto kept = target_ / name;
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(kept, ec);
        // Not every earlier import has these files, so a missing one is skipped and is no error.
        if (ec || !std::filesystem::exists(status)) {
            continue;
        }
        // A link stays a link, so that the program's saves still reach the file it names.
        if (std::filesystem::is_symlink(status)) {
            if (!carryOver(std::string(name), error)) {
                return false;
            }
            continue;
        }
        // A copy, not a link: the earlier folder may be left as it was if the import fails late.
        const auto bytes = dbkit::readWholeFile(kept, error);
        // The bytes go through save() like the import's own files, so the copy shares no data with
        // the file in the earlier folder.
        if (!bytes ||
            !save(std::string(name),
                  std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
                  error)) {
            return false;
        }
    }
    return true;
}

bool StagingFolder::moveIntoPlace(std::string& error) {
    const bool exists = isThere(target_);
    struct stat before {};
    // The new folder was made private; it takes over the rights of the one it replaces.
    if (exists && ::lstat(target_.c_str(), &before) == 0 && S_ISDIR(before.st_mode)) {
        ::chmod(path_.c_str(), before.st_mode & 07777);
    }
    if (!exists) {
        if (::rename(path_.c_str(), target_.c_str()) != 0) {
            error = "cannot move the new database to " + platform::shown(target_) + ": " +
                    systemReason();
            return false;
        }
        // The folder now lives under the target's name. Clearing the path keeps the destructor
        // from looking for the old one.
        path_.clear();
    } else if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) ==
               0) {
        // The earlier import now sits where the new one was made, and goes with the folder.
    } else {
        // Where the file system cannot swap two folders: the old one is moved aside first and
        // put back when the new one cannot follow it.
        std::string aside =
            (target_.parent_path() / ("." + target_.filename().string() + ".replaced-XXXXXX"))
                .string();
        // mkdtemp() reserves an unused name, and rename() may replace an empty folder, so the
        // earlier import takes the place of the one just made.
        if (::mkdtemp(aside.data()) == nullptr || ::rename(target_.c_str(), aside.c_str()) != 0) {
            error = "cannot move the earlier import out of " + platform::shown(target_) + ": " +
                    systemReason();
            return false;
        }
        if (::rename(path_.c_str(), target_.c_str()) != 0) {
            error = "cannot move the new database to " + platform::shown(target_) + ": " +
                    systemReason();
            ::rename(aside.c_str(), target_.c_str());
            return false;
        }
        // From here the destructor removes the earlier import, as it does after a swap.
        path_ = aside;
    }
    // A rename changes the parent's entries, so it is the parent that must be flushed. The new
    // folder already stands at the target by now, so a false from here does not mean that the
    // earlier import is back.
    if (const auto flushed = platform::flushFolder(target_.parent_path()); !flushed) {
        error = "cannot flush the folder " + platform::shown(target_.parent_path()) + ": " +
                flushed.reason;
        return false;
    }
    return true;
}

} // namespace qdb
