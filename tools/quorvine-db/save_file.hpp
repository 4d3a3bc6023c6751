#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace qdb {

// Every file the import and work-file commands write goes through here: written whole beside
// its final name, flushed, renamed over it, and the folder flushed, so that a failure leaves
// the old file as it was. False, with the system's reason, when a step failed.
bool saveFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
              std::string& error);
bool saveText(const std::filesystem::path& path, std::string_view text, std::string& error);

// Flushes a folder's entries (names made, renamed or removed) to the disk.
bool flushFolder(const std::filesystem::path& folder, std::string& error);

} // namespace qdb
