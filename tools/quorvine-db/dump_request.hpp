#pragma once

#include <filesystem>
#include <optional>

namespace qdb {

// What `dump` was asked to show: the file, and the NAME file its links and stamp belong to.
struct DumpRequest {
    std::filesystem::path file;
    std::optional<std::filesystem::path> nameFile;
};

} // namespace qdb
