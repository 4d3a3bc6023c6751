#pragma once

#include "session/session_block.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace session {

// The block travels as a binary file: the members in their shared order, 16-bit little-endian
// integers, each text as its width (a 16-bit word) and its bytes, each array as its lower and
// upper bound and then its entries. Decoding then encoding gives back the same bytes.
std::vector<std::uint8_t> encodeSessionBlock(const SessionBlock& block);
std::optional<SessionBlock> decodeSessionBlock(const std::vector<std::uint8_t>& bytes,
                                               std::string& error);

// The file's bytes, whatever they hold; `error` gets the system's reason when it cannot be read.
std::optional<std::vector<std::uint8_t>> readSessionBlockBytes(const std::filesystem::path& path,
                                                               std::string& error);
// The bytes, then the block they hold; `error` says which of the two failed and why.
std::optional<SessionBlock> readSessionBlockFile(const std::filesystem::path& path,
                                                 std::string& error);
// Saves the block safely (platform::saveFileSafely): the old block stays whole until the new one
// is; `error` gets the system's reason when it cannot be written.
bool writeSessionBlockFile(const std::filesystem::path& path, const SessionBlock& block,
                           std::string& error);

} // namespace session
