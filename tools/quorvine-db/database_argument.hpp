#pragma once

#include <filesystem>

namespace qdb {

// The NAME file a database argument means: the NAME file itself, or NAME.DAT in the folder
// given (such as the folder an import made).
std::filesystem::path nameFileOf(const std::filesystem::path& given);

} // namespace qdb
