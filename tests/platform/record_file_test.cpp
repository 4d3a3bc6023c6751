/*
 * Checks reading of fixed-length records from files and from memory, lookup of file names whatever
 * their case, and rewriting a session block through a symbolic link. Records are numbered from 1,
 * and reopen changes the record length without naming the source again. Several tests alter the
 * source after the open, because the bytes a later read returns then show whether they came from a
 * kept copy or from the disk. Tests that need files make them in a TempDir of their own.
 */
#include "dbkit/session_defaults.hpp"
#include "platform/record_file.hpp"
#include "session/session_block_file.hpp"
#include "support/temp_dir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(RecordFile, PipesAndFoldersAreRefusedAtOnceInsteadOfWaitedOn) {
    TempDir dir;
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "PIPE.DAT").c_str(), 0600), 0);
    fs::create_directories(dir / "FOLDER.DAT");
    for (const char* name : {"PIPE.DAT", "FOLDER.DAT", "MISSING.DAT"}) {
        const auto path = dir / name;
        EXPECT_FALSE(platform::canRead(path)) << name;
        platform::RecordFile file;
        EXPECT_FALSE(file.open(path, 100)) << name;
        // Create is tried only on names already taken, where it must not succeed over a pipe or a
        // folder.
        if (fs::exists(path)) {
            EXPECT_FALSE(file.open(path, 100, platform::RecordFile::Mode::Create)) << name;
        }
        std::string error;
        EXPECT_FALSE(session::readSessionBlockFile(path, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(RecordFile, PartOfARecordPastTheEndReadsAsZeros) {
    TempDir dir;
    std::ofstream(dir / "SHORT.DAT") << "ABCDEFG";
    platform::RecordFile file;
    // Seven bytes in records of 5 count as two: ABCDE, then FG filled out with three zeros. Record
    // 9 lies wholly past the end and still comes back at full length.
    ASSERT_TRUE(file.open(dir / "SHORT.DAT", 5));
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_EQ(file.read(2), (std::vector<std::uint8_t>{'F', 'G', 0, 0, 0}));
    EXPECT_EQ(file.read(9), std::vector<std::uint8_t>(5, 0));
    // With length 2 the same bytes are cut afresh, so record 2 is now bytes 2 and 3, counted from
    // 0.
    ASSERT_TRUE(file.reopen(2));
    EXPECT_EQ(file.read(2), (std::vector<std::uint8_t>{'C', 'D'}));
}

TEST(RecordFile, BytesInMemoryReadAsTheSameBytesInAFileWould) {
    TempDir dir;
    const std::string content = "ABCDEFGHIJKLM";
    std::ofstream(dir / "SAME.DAT") << content;
    const std::vector<std::uint8_t> bytes(content.begin(), content.end());
    // The 13 bytes divide evenly by 1 and 13, leave a short last record at 4 and 5, and fall short
    // of a single record at 14.
    for (const int length : {1, 4, 5, 13, 14}) {
        platform::RecordFile file;
        platform::RecordFile memory;
        ASSERT_TRUE(file.open(dir / "SAME.DAT", length));
        ASSERT_TRUE(memory.openInMemory(bytes, length));
        EXPECT_TRUE(memory.isOpen() && memory.inMemoryOnly() && !file.inMemoryOnly());
        EXPECT_EQ(memory.recordCount(), file.recordCount()) << length;
        EXPECT_EQ(memory.sizeInBytes(), file.sizeInBytes());
        // Covers the number below the first record, numbers around the end, and one so large that
        // its byte offset does not fit in 32 bits.
        for (const long n : {0L, 1L, 2L, 3L, 4L, 14L, 15L, 1L << 40}) {
            std::vector<std::uint8_t> fromFile;
            std::vector<std::uint8_t> fromMemory;
            EXPECT_EQ(memory.read(n, fromMemory), file.read(n, fromFile)) << length << " " << n;
            EXPECT_EQ(fromMemory, fromFile) << length << " " << n;
        }
        // At length 2, record 7 starts at offset 12, so both sides must give the last byte, M, and
        // one zero.
        ASSERT_TRUE(file.reopen(2));
        ASSERT_TRUE(memory.reopen(2));
        EXPECT_EQ(memory.recordLength(), 2);
        EXPECT_EQ(memory.read(7), file.read(7));
    }
}

TEST(RecordFile, BytesInMemoryAreACopyLetGoAtTheClose) {
    std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    platform::RecordFile memory;
    EXPECT_FALSE(memory.openInMemory(bytes, 0));
    ASSERT_TRUE(memory.openInMemory(bytes, 2));
    // Overwriting the caller's vector after the open shows whether the record file still depends
    // on it.
    bytes.assign(4, 7);
    EXPECT_EQ(memory.read(1), (std::vector<std::uint8_t>{1, 2}));

    // The move must carry the bytes and the record length along, and leave the source reporting
    // itself closed.
    platform::RecordFile moved = std::move(memory);
    EXPECT_FALSE(memory.isOpen());
    EXPECT_EQ(moved.read(2), (std::vector<std::uint8_t>{3, 4}));
    moved.close();
    EXPECT_FALSE(moved.isOpen() || moved.inMemoryOnly());
    // Once closed there are no bytes left to cut into records, so even a valid length is refused.
    EXPECT_FALSE(moved.reopen(2));
    EXPECT_EQ(moved.recordCount(), 0);
}

TEST(RecordFile, NamesAreFoundWithoutRegardToCaseInEveryPart) {
    TempDir dir;
    fs::create_directories(dir / "family" / "data");
    std::ofstream(dir / "family" / "data" / "Name.dat") << "N";
    // Relative names are looked up from the working directory, so it has to be the temporary
    // folder here.
    const testing_support::WorkingDirectory inDir(dir.path());
    // The blanks after the name are dropped before the lookup.
    EXPECT_EQ(platform::resolveFileName("FAMILY/DATA/NAME.DAT  "),
              fs::path("family") / "data" / "Name.dat");
    EXPECT_EQ(platform::resolveFileName((dir / "FAMILY" / "Data" / "name.DAT").string()),
              dir / "family" / "data" / "Name.dat");
    // A name with no match keeps what was written, so a new file gets that name.
    EXPECT_EQ(platform::resolveFileName("FAMILY/NEW/NAME.DAT"), fs::path("family/NEW/NAME.DAT"));
}

TEST(SessionBlockFile, ABlockReachedThroughALinkIsReplacedWhereItIsAndKeepsItsMode) {
    TempDir dir;
    const auto real = dir / "real.blk";
    std::string error;
    auto block = dbkit::defaultSessionBlock();
    ASSERT_TRUE(session::writeSessionBlockFile(real, block, error)) << error;
    ::chmod(real.c_str(), 0600);
    fs::create_symlink(real, dir / "SESSION.BLK");

    // A changed value tells the second write from the first when the block is read back through
    // its real path.
    block.toneFrequency = 440;
    ASSERT_TRUE(session::writeSessionBlockFile(dir / "SESSION.BLK", block, error)) << error;
    // Renaming a new file onto the link's own name would have turned the link into a plain file
    // and left real.blk with the old block.
    EXPECT_TRUE(fs::is_symlink(dir / "SESSION.BLK"));
    EXPECT_EQ(session::readSessionBlockFile(real, error)->toneFrequency, 440);
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace

namespace {

// Rewrites the file in place, and the temporary stream closes at the end of the statement, so the
// bytes can be read by the next line.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(RecordFile, AFileOpenedReadOnlyIsReadWholeAtTheOpenAndKeptThroughAReopen) {
    TempDir dir;
    const auto path = dir / "NAME.DAT";
    writeBytes(path, "ABCDEFGH");
    platform::RecordFile file;
    ASSERT_TRUE(file.open(path, 4));
    // The file grows from 8 to 12 bytes, yet the open record file must go on showing two records
    // of the old capitals.
    writeBytes(path, "abcdefghijkl");
    EXPECT_EQ(file.read(2), (std::vector<std::uint8_t>{'E', 'F', 'G', 'H'}));
    EXPECT_EQ(file.recordCount(), 2);
    // Cut by 3, the eight kept bytes are ABC, DEF and a short GH, so only two records are whole.
    ASSERT_TRUE(file.reopen(3));
    EXPECT_EQ(file.read(3), (std::vector<std::uint8_t>{'G', 'H', 0}));
    // Whole records can be looked at where they stand; one cut short by the end cannot.
    const auto inPlace = file.recordInMemory(2);
    EXPECT_EQ(std::string(inPlace.begin(), inPlace.end()), "DEF");
    EXPECT_TRUE(file.recordInMemory(3).empty());
    EXPECT_TRUE(file.recordInMemory(0).empty());
    EXPECT_EQ(file.wholeRecordsInMemory(), 2u);
    // A refused length closes the file as well, so nothing stays readable in memory afterwards.
    EXPECT_FALSE(file.reopen(0));
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(file.recordInMemory(1).empty());
    EXPECT_EQ(file.wholeRecordsInMemory(), 0u);
    // A new open reads the file as it is now.
    ASSERT_TRUE(file.open(path, 4));
    EXPECT_EQ(file.read(3), (std::vector<std::uint8_t>{'i', 'j', 'k', 'l'}));
}

TEST(RecordFile, AFileOpenedForWritingIsReadFromTheDisk) {
    TempDir dir;
    const auto path = dir / "SELECT.WRK";
    writeBytes(path, "ABCD");
    platform::RecordFile file;
    ASSERT_TRUE(file.open(path, 2, platform::RecordFile::Mode::ReadWrite));
    // With no copy held in memory there is nothing to look at in place, so callers must be ready
    // for an empty result and use read.
    EXPECT_TRUE(file.recordInMemory(1).empty());
    EXPECT_EQ(file.wholeRecordsInMemory(), 0u);
    writeBytes(path, "abcd");
    EXPECT_EQ(file.read(1), (std::vector<std::uint8_t>{'a', 'b'}));
}

TEST(RecordFile, AFileTooLargeToReadWholeIsReadRecordByRecord) {
    TempDir dir;
    const auto path = dir / "HUGE.DAT";
    writeBytes(path, "HEAD");
    // Extends the file with zeros to just over the limit, without the test having to write that
    // much data.
    std::filesystem::resize_file(path, platform::RecordFile::LargestReadWhole + 4);
    platform::RecordFile file;
    ASSERT_TRUE(file.open(path, 4));
    // This also cuts the file back to four bytes, and the lower case can only be seen if record 1
    // is fetched at the read and not at the open.
    writeBytes(path, "head");
    EXPECT_EQ(file.read(1), (std::vector<std::uint8_t>{'h', 'e', 'a', 'd'}));
}

} // namespace
