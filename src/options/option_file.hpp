#pragma once

#include "options/option_string.hpp"
#include "platform/safe_save.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace options {

// The option file keeps a copy of the option string between runs of the suite: two 34-byte
// records, a header and the option string as it is held.
namespace option_file_layout {
inline constexpr std::string_view FileName = "QUORVINE.OPT";
inline constexpr int RecordLength = 34;
inline constexpr int FileLength = 2 * RecordLength;
inline constexpr int OptionsRecord = 2;

namespace header {
inline constexpr int SignatureAt = 0;
inline constexpr std::string_view Signature = "QUORVINE";
inline constexpr int VersionAt = 8;
inline constexpr std::uint8_t Version = 0;
} // namespace header
} // namespace option_file_layout

// The option file in the working folder.
std::filesystem::path optionFilePath();

// What reading an option file found: its options, or why there are none. A missing file, one
// cut short or one with another signature or version is Invalid; a file that is there but
// cannot be read is Unreadable, with the system's reason.
struct [[nodiscard]] OptionFileRead {
    enum class Status { Read, Invalid, Unreadable };
    Status status = Status::Invalid;
    platform::FixedText options{OptionStringLength};
    std::string reason;
};
OptionFileRead readOptionFile(const std::filesystem::path& path);

// The 68 bytes of an option file holding `options`.
std::vector<std::uint8_t> optionFileImage(const platform::FixedText& options);

// Replaces the file whole, or leaves the old one as it was.
platform::SaveResult writeOptionFile(const std::filesystem::path& path,
                                     const platform::FixedText& options);

} // namespace options
