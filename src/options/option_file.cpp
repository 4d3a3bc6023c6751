/*
 * Reads, builds and writes the option file, whose second record is the option string byte for
 * byte. Reading passes through existence, opening, both records, length and signature in turn, and
 * the first failure returns with its reason. Options are filled in only after the last test, so a
 * result that is not `Read` still has its initial ones.
 */
#include "options/option_file.hpp"

#include "platform/bytes.hpp"
#include "platform/record_file.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace options {
namespace {

namespace layout = option_file_layout;

// Zero means no system call reported an error, which is why callers clear `errno` before the calls
// they report on.
std::string systemReason(int error) {
    return error != 0 ? std::strerror(error) : "not a regular file";
}

} // namespace

std::filesystem::path optionFilePath() {
    return platform::resolveFileName(layout::FileName);
}

OptionFileRead readOptionFile(const std::filesystem::path& path) {
    using Status = OptionFileRead::Status;
    OptionFileRead result;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // `exists` also returns false when the lookup itself fails; `ec` tells that case from a
        // file that is simply absent.
        result.status = ec ? Status::Unreadable : Status::Invalid;
        result.reason = ec ? ec.message() : "there is no option file";
        return result;
    }
    platform::RecordFile file;
    errno = 0;
    if (!file.open(path, layout::RecordLength)) {
        result.status = Status::Unreadable;
        result.reason = systemReason(errno);
        return result;
    }
    std::vector<std::uint8_t> header;
    std::vector<std::uint8_t> options;
    errno = 0;
    if (!file.read(1, header) || !file.read(layout::OptionsRecord, options)) {
        result.status = Status::Unreadable;
        result.reason = systemReason(errno);
        return result;
    }
    // A file cut short would otherwise load the zero bytes read past its end as options.
    if (file.sizeInBytes() < static_cast<std::uint64_t>(layout::FileLength)) {
        // The status is still its initial `Invalid` here and in the signature test below, so only
        // the reason is set. A file longer than 68 bytes passes.
        result.reason = "the file is " + std::to_string(file.sizeInBytes()) + " bytes, not " +
                        std::to_string(layout::FileLength);
        return result;
    }
    const auto signature =
        platform::readText(header, layout::header::SignatureAt, layout::header::Signature.size());
    if (signature != layout::header::Signature ||
        platform::readByte(header, layout::header::VersionAt) != layout::header::Version) {
        result.reason = "no option file signature and version";
        return result;
    }
    result.status = Status::Read;
    result.options = platform::readText(options, 0, OptionStringLength);
    return result;
}

std::vector<std::uint8_t> optionFileImage(const platform::FixedText& options) {
    // The rest of the header is never read; blanks fill it.
    std::vector<std::uint8_t> image(layout::FileLength, ' ');
    // Signature in bytes 0 to 7, version in byte 8, blanks from 9 to 33.
    const platform::MutableByteSpan header(image.data(), layout::RecordLength);
    platform::writeText(header, layout::header::SignatureAt, layout::header::Signature.size(),
                        layout::header::Signature);
    platform::writeByte(header, layout::header::VersionAt, layout::header::Version);
    // Record 2 starts at byte 34, and the 34 option characters fill it exactly.
    const platform::MutableByteSpan record(image.data() + layout::RecordLength,
                                           layout::RecordLength);
    platform::writeText(record, 0, OptionStringLength, options.view());
    return image;
}

platform::SaveResult writeOptionFile(const std::filesystem::path& path,
                                     const platform::FixedText& options) {
    return platform::saveFileSafely(path, optionFileImage(options));
}

} // namespace options
