#pragma once

#include <filesystem>
#include <ostream>

namespace qdb {

// A pipe or a device could block the reads or never end, so the tool reads only plain files.
// False, with the reason on `err`, when `path` names anything else; a missing file passes, for
// the reader to report.
bool plainFileOrMissing(const std::filesystem::path& path, std::ostream& err);

} // namespace qdb
