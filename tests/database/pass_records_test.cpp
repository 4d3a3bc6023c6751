#include "database/pass_records.hpp"
#include "platform/file_handles.hpp"
#include "support/temp_dir.hpp"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::TempDir;

constexpr std::size_t NameLength = database::name_layout::RecordLength;
constexpr std::size_t MiscLength = database::misc_layout::RecordLength;
constexpr std::size_t AddressLength = database::address_layout::ShortRecordLength;

// `records` records of `length` bytes after a header, each filled with its own number, the
// last cut short by `cut` bytes.
std::vector<std::uint8_t> numberedRecords(std::size_t length, int records, std::size_t cut) {
    std::vector<std::uint8_t> bytes(length, 0xEE);
    for (int n = 1; n <= records; ++n) {
        bytes.insert(bytes.end(), length, static_cast<std::uint8_t>(n));
    }
    bytes.resize(bytes.size() - cut);
    return bytes;
}

std::vector<std::uint8_t> bytesOf(platform::ByteSpan span) {
    return {span.begin(), span.end()};
}

// The pass reads every record, item 0, those past the individuals counted and the one cut
// short exactly as the record-by-record readers do, whether the files are held in memory or
// not; only whole records are served in place.
void expectSameAsTheReaders(database::Database& db, bool inMemory) {
    const database::PassRecords records(db);
    for (std::int16_t n = -1; n <= 6; ++n) {
        const auto name = bytesOf(records.name(n).bytes());
        EXPECT_EQ(name, bytesOf(database::nameRecordOf(db, n).bytes())) << "ID " << n;
        const auto places = records.places(n);
        const auto marriage = records.marriage(n).spouseAndNextOf(0);
        const auto expected = database::marriageViewOf(db, n).spouseAndNextOf(0);
        EXPECT_EQ(marriage.spouseId, expected.spouseId) << "item " << n;
        EXPECT_EQ(marriage.nextMarriage, expected.nextMarriage) << "item " << n;
        EXPECT_EQ(places.place1(), database::PlacesView(database::miscRecordOf(db, n)).place1())
            << "item " << n;
    }
    const auto whole = records.name(2).bytes();
    EXPECT_EQ(whole.data() == db.files.name.recordInMemory(3).data(), inMemory);
}

TEST(PassRecords, ReadRecordsAsTheRecordByRecordReadersDo) {
    platform::FileHandles files;
    database::Database db(files);
    ASSERT_TRUE(files.name.openInMemory(numberedRecords(NameLength, 5, 30), NameLength));
    ASSERT_TRUE(files.misc.openInMemory(numberedRecords(MiscLength, 4, 1), MiscLength));
    ASSERT_TRUE(files.address.openInMemory(numberedRecords(AddressLength, 3, 5), AddressLength));
    db.individualCount = 3; // the fourth record is whole, but no individual
    expectSameAsTheReaders(db, true);

    TempDir dir;
    const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    };
    const auto namePath = write("NAME.DAT", numberedRecords(NameLength, 5, 30));
    const auto miscPath = write("MISC.DAT", numberedRecords(MiscLength, 4, 1));
    const auto addressPath = write("ADDRESS.DAT", numberedRecords(AddressLength, 3, 5));
    ASSERT_TRUE(files.name.open(namePath, NameLength, platform::RecordFile::Mode::ReadWrite));
    ASSERT_TRUE(files.misc.open(miscPath, MiscLength, platform::RecordFile::Mode::ReadWrite));
    ASSERT_TRUE(
        files.address.open(addressPath, AddressLength, platform::RecordFile::Mode::ReadWrite));
    expectSameAsTheReaders(db, false);
}

} // namespace
