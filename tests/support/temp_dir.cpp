/*
 * Creates a test's scratch folder, throwing when that fails, and switches the process's working
 * directory for the lifetime of an object.
 */
#include "support/temp_dir.hpp"

#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() : ScratchFolder("quorvine-test") {
    if (!ok()) {
        throw std::runtime_error("cannot make a temporary folder");
    }
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ec;
    // The overload with an error code does not throw a filesystem error out of the destructor if
    // the earlier folder is gone.
    std::filesystem::current_path(previous_, ec);
}

} // namespace testing_support
