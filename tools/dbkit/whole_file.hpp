#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dbkit {

// A file's bytes in one read; none, with "cannot read NAME: the system's reason" in `error`,
// when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string& error);

} // namespace dbkit
