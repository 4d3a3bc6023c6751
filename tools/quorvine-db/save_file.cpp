/*
 * Replaces files through a temporary one: saveFile writes the bytes, sets the mode, syncs, closes,
 * renames and flushes the folder, strictly in that order, and saveText passes its characters to it
 * as bytes.
 */
#include "save_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qdb {
namespace {

// Reads errno, so it must run before a cleanup call such as close or unlink can change it.
std::string reason(const std::string& what, const std::filesystem::path& path) {
    return "cannot " + what + " " + path.string() + ": " + std::strerror(errno);
}

// One write may take fewer bytes than asked, so each round goes on from done; a call interrupted
// by a signal is repeated.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool flushFolder(const std::filesystem::path& folder, std::string& error) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        error = reason("open the folder", folder);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) {
        error = reason("flush the folder", folder);
    }
    ::close(fd);
    return ok;
}

bool saveFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
              std::string& error) {
    // mkstemp replaces the six X in place, so temporary then holds the real name. Staying in the
    // same folder keeps the rename within one file system.
    std::string temporary = path.string() + ".partial-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = reason("create a file beside", path);
        return false;
    }
    // mkstemp creates the file for its owner alone, hence the fchmod. The sync comes before the
    // rename so that the final name does not reach data still unwritten.
    bool ok = writeAll(fd, bytes) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    if (!ok) {
        error = reason("write", temporary);
    }
    // The file is closed even after a failed write, but the earlier error is kept.
    if (::close(fd) != 0 && ok) {
        error = reason("write", temporary);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = reason("rename the new file to", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    return flushFolder(path.parent_path(), error);
}

bool saveText(const std::filesystem::path& path, std::string_view text, std::string& error) {
    return saveFile(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

} // namespace qdb
