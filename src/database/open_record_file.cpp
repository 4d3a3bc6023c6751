#include "database/open_record_file.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace database {
namespace {

// Taken at once after the failing call, before anything else can change errno.
std::string systemReason(const std::filesystem::path& path, const platform::FixedText& storedName) {
    const int error = errno;
    if (path.empty()) {
        // A name is resolved to none when it is blank or holds a control character.
        return storedName.trimmed().empty() ? "no file name is given"
                                            : "the name holds a control character";
    }
    if (error != 0) {
        return std::strerror(error);
    }
    // The file is there but holds no records: a folder, a device or a pipe.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec) ? "is a directory" : "is not a plain file";
}

} // namespace

bool openAndReadHeader(platform::RecordFile& file, const platform::FixedText& storedName,
                       int recordLength, std::vector<std::uint8_t>& header, std::string& reason) {
    if (file.inMemoryOnly()) {
        // Bytes a fuzz harness put in place of the file: read as they are, under the length
        // asked for, which every caller gives as a positive constant.
        reason.clear();
        return file.reopen(recordLength) && file.read(1, header);
    }
    const auto path = platform::resolveFileName(storedName.view());
    errno = 0;
    if (!file.open(path, recordLength) || !file.read(1, header)) {
        reason = systemReason(path, storedName);
        file.close();
        header.assign(static_cast<std::size_t>(recordLength), 0);
        return false;
    }
    reason.clear();
    return true;
}

} // namespace database
