#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace qdb {

// What stands in the way of reading `path` as a data file, as the message says it: "cannot
// read X: No such file or directory" (the system's reason), "X is a directory", "X is not a
// plain file" (a pipe or a device could block the reads or never end) or "X is empty"; empty
// when the file can be read.
std::string whyUnreadable(const std::filesystem::path& path);

// "X is a directory" or "X is not a plain file" when a directory, a pipe or a device stands in
// the place of a data file; empty for a plain file or none at all.
std::string whyNotPlain(const std::filesystem::path& path);

// A directory, a pipe or a device in the place of a data file; false, with the reason on `err`,
// when `path` names one. A missing file passes, for the reader to report.
bool plainFileOrMissing(const std::filesystem::path& path, std::ostream& err);

} // namespace qdb
