/*
 * Finds files by stored names and reads them as numbered fixed-length records. Opening sets the
 * descriptor, size and record length, may load a read-only file into memory, and then counts the
 * records. Reads are served from that image when there is one, otherwise from the descriptor at
 * the record's offset. Both ways fill what lies past the end with zeros. Closing drops the
 * descriptor, the image and the counts together, and every open begins with it.
 */
#include "platform/record_file.hpp"

#include "platform/fixed_text.hpp"
#include "platform/regular_file.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::optional<std::string> matchIgnoringCase(const std::filesystem::path& folder,
                                             const std::string& wanted) {
    std::error_code ec;
    // A folder that cannot be listed gives no match. Where several names differ only in case, the
    // first one listed wins.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        auto candidate = it->path().filename().string();
        if (sameIgnoringCase(candidate, wanted)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Reads up to `length` bytes at `offset` into `into`, carrying on after interruptions and short
// reads: how many there were before the end of the file, or nothing when the read fails.
std::optional<std::size_t> readAt(int fd, std::uint8_t* into, std::size_t length, off_t offset) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got =
            ::pread(fd, into + done, length - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        // Zero bytes means the end of the file, so the count returned may be less than the length
        // asked for.
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

} // namespace

std::filesystem::path resolveFileName(std::string_view storedName) {
    const auto name = withoutTrailingBlanks(storedName);
    if (std::any_of(name.begin(), name.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7F;
        })) {
        return {};
    }
    const std::filesystem::path written{std::string(name)};
    std::error_code ec;
    if (written.empty() || std::filesystem::exists(written, ec)) {
        return written;
    }
    // Each part of the name that does not exist as written is matched without regard to case
    // in the folder found so far; from the first part with no match on, the name stays as
    // written.
    std::filesystem::path found;
    // With data/club.dat on disk, DATA/CLUB.DAT first matches data in the current folder, then
    // club.dat inside it. Without club.dat the result is data/CLUB.DAT.
    auto part = written.begin();
    for (; part != written.end(); ++part) {
        const auto exact = found / *part;
        // The root is taken as it stands, since there is no folder above it to search.
        if (part->string() == "/" || std::filesystem::exists(exact, ec)) {
            found = exact;
            continue;
        }
        const auto match = matchIgnoringCase(found.empty() ? "." : found, part->string());
        if (!match) {
            break;
        }
        found /= *match;
    }
    for (; part != written.end(); ++part) {
        found /= *part;
    }
    return found;
}

bool canRead(const std::filesystem::path& path) {
    const int fd = openRegularFile(path, O_RDONLY);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_), recordLength_(other.recordLength_), mode_(other.mode_), size_(other.size_),
      recordCount_(other.recordCount_), wholeInMemory_(other.wholeInMemory_),
      path_(std::move(other.path_)), image_(std::move(other.image_)), inMemory_(other.inMemory_) {
    // The descriptor now has one owner. Left in the source, it would be closed a second time by
    // the source's destructor.
    other.fd_ = -1;
    other.inMemory_ = false;
    other.wholeInMemory_ = 0;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        // Releases the file held so far, whose descriptor would otherwise leak when overwritten.
        close();
        fd_ = other.fd_;
        recordLength_ = other.recordLength_;
        mode_ = other.mode_;
        size_ = other.size_;
        recordCount_ = other.recordCount_;
        wholeInMemory_ = other.wholeInMemory_;
        path_ = std::move(other.path_);
        image_ = std::move(other.image_);
        inMemory_ = other.inMemory_;
        other.fd_ = -1;
        other.inMemory_ = false;
        other.wholeInMemory_ = 0;
    }
    return *this;
}

bool RecordFile::open(const std::filesystem::path& path, int recordLength, Mode mode) {
    // The old file is closed before the arguments are checked, so a failed open leaves nothing
    // open.
    close();
    if (recordLength <= 0 || path.empty()) {
        return false;
    }
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= O_RDONLY;
        break;
    case Mode::ReadWrite:
        flags |= O_RDWR | O_CREAT;
        break;
    case Mode::Create:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
    }
    const int fd = openRegularFile(path, flags);
    if (fd < 0) {
        return false;
    }
    fd_ = fd;
    recordLength_ = recordLength;
    // Create is remembered as ReadWrite because reopen() passes the stored mode back here, and a
    // second Create would truncate the file again.
    mode_ = mode == Mode::Create ? Mode::ReadWrite : mode;
    path_ = path;
    struct stat info {};
    size_ = ::fstat(fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    if (mode_ == Mode::ReadOnly && size_ <= LargestReadWhole) {
        inMemory_ = readWhole();
    }
    // Must follow the load: the counts depend on inMemory_ and on size_, which readWhole() may
    // have lowered.
    countRecords();
    return true;
}

bool RecordFile::openInMemory(ByteSpan bytes, int recordLength) {
    close();
    if (recordLength <= 0) {
        return false;
    }
    image_ = std::make_unique_for_overwrite<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), image_.get());
    inMemory_ = true;
    size_ = bytes.size();
    recordLength_ = recordLength;
    countRecords();
    mode_ = Mode::ReadOnly;
    path_.clear();
    return true;
}

// One read of the whole file; a failure leaves the records to be read one by one, where the
// failing part reports itself.
bool RecordFile::readWhole() {
    // Left unfilled: the read fills it, and zeroing megabytes first would cost as much again.
    const auto size = static_cast<std::size_t>(size_);
    image_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    const auto got = readAt(fd_, image_.get(), size, 0);
    if (!got) {
        image_.reset();
        return false;
    }
    // A file that shrank since the open: what is left reads as past its end.
    size_ = *got;
    return true;
}

void RecordFile::countRecords() {
    const auto length = static_cast<std::uint64_t>(recordLength_);
    // Rounds up to include a partial last record, while the next line rounds down. For 300 bytes
    // in records of 128, recordCount_ is 3 and wholeInMemory_ is 2, so recordInMemory(3) is empty
    // and read(3) must supply it.
    recordCount_ = recordLength_ <= 0 ? 0 : static_cast<long>((size_ + length - 1) / length);
    wholeInMemory_ = inMemory_ && recordLength_ > 0 ? size_ / length : 0;
}

bool RecordFile::reopen(int recordLength) {
    if (!isOpen()) {
        return false;
    }
    if (inMemory_) {
        // A bad length closes the file here too, matching what open() does for a file that is not
        // in memory.
        if (recordLength <= 0) {
            close();
            return false;
        }
        recordLength_ = recordLength;
        countRecords();
        return true;
    }
    // Copied because open() takes its path by reference and assigns path_ while using it.
    const auto path = path_;
    const auto mode = mode_;
    return open(path, recordLength, mode);
}

void RecordFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    size_ = 0;
    recordCount_ = 0;
    wholeInMemory_ = 0;
    inMemory_ = false;
    // The memory goes with the file: a command's files are not held after it returns.
    image_.reset();
}

// The record is resized and filled on every path, so a caller that ignores a false result still
// gets zeros of the record length. True means no read error, not that the record exists: a number
// past the end gives zeros and true.
bool RecordFile::read(long n, std::vector<std::uint8_t>& record) const {
    const auto length = recordLength_ > 0 ? static_cast<std::size_t>(recordLength_) : 0;
    record.resize(length);
    std::size_t done = 0;
    const auto pastTheEnd = [&] {
        std::fill(record.begin() + static_cast<std::ptrdiff_t>(done), record.end(), 0);
    };
    if (!isOpen() || n < 1) {
        pastTheEnd();
        return false;
    }
    const off_t offset = static_cast<off_t>(n - 1) * recordLength_;
    if (inMemory_) {
        const auto start = static_cast<std::uint64_t>(offset);
        if (start < size_) {
            // Copies just the part inside the file. With 300 bytes and records of 128, record 3
            // starts at 256, so 44 bytes are copied and 84 become zero.
            done = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - start));
            std::copy_n(image_.get() + start, done, record.begin());
        }
        pastTheEnd();
        return true;
    }
    // Past the end the rest reads as zeros.
    const auto got = readAt(fd_, record.data(), length, offset);
    // After a failed read done is 0, so bytes that arrived before the failure are zeroed as well.
    done = got.value_or(0);
    pastTheEnd();
    return got.has_value();
}

// Drops the success flag, so a failed read looks the same as a record of zeros.
std::vector<std::uint8_t> RecordFile::read(long n) const {
    std::vector<std::uint8_t> record;
    read(n, record);
    return record;
}

} // namespace platform
