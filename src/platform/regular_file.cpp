/*
 * Opens first and checks the kind on the descriptor, so the file checked is the one returned.
 */
#include "platform/regular_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int openRegularFile(const std::filesystem::path& path, int flags, mode_t mode) {
    if (path.empty()) {
        return -1;
    }
    // Without O_NONBLOCK, opening a pipe for reading would wait for a writer; the flag is cleared
    // again below.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = 0; // nothing failed: it is just not a file to read records from
        return -1;
    }
    return fd;
}

} // namespace platform
