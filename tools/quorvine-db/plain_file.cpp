/*
 * Decides whether a path can serve as a data file and words the reason when it cannot. The checks
 * look at the file's status before anything is opened, and an empty text means no objection.
 */
#include "plain_file.hpp"

#include "platform/record_file.hpp"
#include "platform/shown_text.hpp"

#include <cerrno>
#include <cstring>

namespace qdb {
namespace {

// Empty for a regular file or none at all.
std::string notPlain(const std::filesystem::file_status& status,
                     const std::filesystem::path& path) {
    if (std::filesystem::is_directory(status)) {
        return platform::shown(path) + " is a directory";
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return platform::shown(path) + " is not a plain file";
    }
    return "";
}

} // namespace

std::string whyUnreadable(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A file that does not exist ends here with the system's reason, whereas whyNotPlain ignores
    // this error and lets it pass.
    if (ec) {
        return "cannot read " + platform::shown(path) + ": " + ec.message();
    }
    if (auto why = notPlain(status, path); !why.empty()) {
        return why;
    }
    // Cleared so that a value left by an earlier call is not reported; if canRead fails without
    // setting errno, EIO stands in.
    errno = 0;
    if (!platform::canRead(path)) {
        return "cannot read " + platform::shown(path) + ": " +
               std::strerror(errno != 0 ? errno : EIO);
    }
    // If the size cannot be found, `ec` is set and the file is not called empty.
    if (std::filesystem::file_size(path, ec) == 0 && !ec) {
        return platform::shown(path) + " is empty";
    }
    return "";
}

std::string whyNotPlain(const std::filesystem::path& path) {
    std::error_code ec;
    return notPlain(std::filesystem::status(path, ec), path);
}

bool plainFileOrMissing(const std::filesystem::path& path, std::ostream& err) {
    const auto why = whyNotPlain(path);
    if (!why.empty()) {
        err << "quorvine-db: " << why << '\n';
        return false;
    }
    return true;
}

} // namespace qdb
