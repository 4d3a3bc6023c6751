#pragma once

#include "platform/bytes.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// The path a stored, blank-padded file name stands for. Trailing blanks are not part of the
// name; a name that does not exist as written is looked up case-insensitively in its folder
// (the name fields upper-case what is typed), and a missing one keeps the name as written.
// A name holding a control character (typed on the file-name form, or in a damaged block)
// stands for no file: the path is empty, so its open fails as for a missing file and nothing
// is ever created under it.
std::filesystem::path resolveFileName(std::string_view storedName);

// Whether the file can be opened for reading, without creating it.
bool canRead(const std::filesystem::path& path);

// A file of fixed-length records numbered from 1. Part of a record past the end of the file
// reads as zero bytes. Every operation reports failure by its result; nothing throws.
//
// A file opened read-only is read whole at the open and its records are served from memory
// until it is closed, so a pass that reads records many times over costs no system call per
// record. A reopen with another record length keeps what was read.
class RecordFile {
  public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    ~RecordFile() { close(); }

    // Create truncates an existing file; ReadWrite creates a missing one.
    bool open(const std::filesystem::path& path, int recordLength, Mode mode = Mode::ReadOnly);
    // Serves a copy of `bytes` as the file's content, read-only, with no file behind it, so that
    // a fuzz harness can feed a reader without writing a file.
    bool openInMemory(ByteSpan bytes, int recordLength);
    bool inMemoryOnly() const { return inMemory_ && fd_ < 0; }
    // The same file with another record length.
    bool reopen(int recordLength);
    void close();
    bool isOpen() const { return fd_ >= 0 || inMemory_; }
    int recordLength() const { return recordLength_; }
    const std::filesystem::path& path() const { return path_; }

    // Reads record n (1-based) into `record`, sized to the record length.
    bool read(long n, std::vector<std::uint8_t>& record) const;
    std::vector<std::uint8_t> read(long n) const;
    // Record n where it stands in memory, without a copy, while the file is served from memory
    // and holds the whole record; empty otherwise, when read() gives it.
    // A pass looks records up tens of thousands of times, so this is one compare: record 0
    // and below wrap round to a count no file holds.
    ByteSpan recordInMemory(long n) const {
        const auto index = static_cast<std::uint64_t>(n - 1);
        if (index >= wholeInMemory_) {
            return {};
        }
        const auto length = static_cast<std::size_t>(recordLength_);
        return {image_.get() + index * length, length};
    }
    // Whole and partial records in the file. The size is taken and the records counted at the
    // open, so the chain walks that ask for it on every walk cost neither a system call nor a
    // division.
    long recordCount() const { return recordCount_; }
    // The whole records served from memory: records 1 to this are there in full.
    std::uint64_t wholeRecordsInMemory() const { return wholeInMemory_; }
    std::uint64_t sizeInBytes() const { return size_; }

    // Files larger than this are read record by record, as no family file comes near it.
    static constexpr std::uint64_t LargestReadWhole = 64u << 20;

  private:
    bool readWhole();
    void countRecords();

    int fd_ = -1;
    int recordLength_ = 0;
    Mode mode_ = Mode::ReadOnly;
    std::uint64_t size_ = 0;
    long recordCount_ = 0;
    // The whole records in memory; 0 when the file is not served from memory.
    std::uint64_t wholeInMemory_ = 0;
    std::filesystem::path path_;
    // The whole file when it is served from memory; size_ bytes.
    std::unique_ptr<std::uint8_t[]> image_;
    bool inMemory_ = false;
};

} // namespace platform
