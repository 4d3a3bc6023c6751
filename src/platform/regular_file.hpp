#pragma once

#include <filesystem>
#include <sys/types.h>

namespace platform {

// Opens a file only when it is a regular file: a named pipe or a device given as a data file
// must never leave the program waiting for a writer. Returns the descriptor, or -1: with errno
// set when the open failed, with errno 0 when the file is there but not a regular file.
int openRegularFile(const std::filesystem::path& path, int flags, mode_t mode = 0644);

} // namespace platform
