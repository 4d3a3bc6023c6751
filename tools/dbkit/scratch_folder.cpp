/*
 * Leaves path_ empty when any step of making the folder fails, which tells the destructor there is
 * nothing to remove.
 */
#include "dbkit/scratch_folder.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

namespace dbkit {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        return;
    }
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the name it chose over the X's in pattern.
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (ok()) {
        std::filesystem::remove_all(path_, ec);
    }
}

} // namespace dbkit
