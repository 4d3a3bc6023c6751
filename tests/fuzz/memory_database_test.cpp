// The fuzz targets read the family files from memory through the program's own opens: what
// they find must be what the same bytes in files give.
#include "database/address_file.hpp"
#include "database/database_fixture.hpp"
#include "database/index_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/relationship_work_file.hpp"
#include "database/work_records.hpp"
#include "dbkit/database_writer.hpp"
#include "kinship/kin_family.hpp"
#include "memory_database.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace {

namespace names = session::names;
using testing_support::DatabaseFixture;

// Encodes a small family for each test. The first person gets comments and an occupation, so that
// the comparison of occupations has a text to find.
struct MemoryDatabaseTest : DatabaseFixture {
    MemoryDatabaseTest() {
        auto family = kin_family::family();
        family.people[0].comments = {"Came over in 1848.", "Built the mill."};
        family.people[0].occupation = "Miller";
        encoded = dbkit::encodeDatabase(family);
    }
    // Dereferences the result of the encoding, so a test has to assert encoded.image before its
    // first call.
    const dbkit::DatabaseImages& images() const { return *encoded.image; }

    dbkit::Encoded<dbkit::DatabaseImages> encoded;
};

// Opens the same bytes twice, from files into db and from memory into memory.db, and compares what
// the readers return. The NAME file is opened first on both sides, and the MISC file then joins
// the same database.
TEST_F(MemoryDatabaseTest, TheFilesInMemoryReadAsTheSameFilesOnDisk) {
    ASSERT_TRUE(encoded.image);
    // The files must exist on disk before the two opens that follow.
    write(images());
    ASSERT_TRUE(database::openNameFile(fileName(names::NameFile), db));
    ASSERT_TRUE(database::openMiscFile(fileName(names::MiscFile), db));

    fuzzing::MemoryDatabase memory;
    ASSERT_TRUE(memory.openName(images().name.bytes()));
    // Without this check a fallback to the files just written would make the comparison pass
    // without testing the memory path.
    ASSERT_TRUE(memory.files.name.inMemoryOnly());
    // The bytes are put behind the handle first; openMiscFile then gets the stored name where the
    // disk side gets a path.
    memory.files.misc.openInMemory(images().misc.bytes(), 1);
    ASSERT_TRUE(database::openMiscFile(fuzzing::MemoryDatabase::storedName(), memory.db));
    EXPECT_EQ(memory.db.individualCount, db.individualCount);
    EXPECT_EQ(memory.db.fileStamp, db.fileStamp);
    // IDs count from 1. The counts were compared above, so both databases hold each ID that is
    // read here.
    for (std::int16_t id = 1; id <= db.individualCount; ++id) {
        const auto onDisk = database::readIndividual(db, id);
        const auto inMemory = database::readIndividual(memory.db, id);
        EXPECT_EQ(inMemory.given, onDisk.given) << id;
        EXPECT_EQ(inMemory.firstChildId, onDisk.firstChildId) << id;
        // Each side follows its own record number into its own MISC data.
        EXPECT_EQ(database::readOccupation(memory.db, inMemory.occupationRec).occupation,
                  database::readOccupation(db, onDisk.occupationRec).occupation)
            << id;
    }
}

// A fuzz input is one byte, the NAME file and then the companion file. The byte gives the length
// of the NAME file in units of 25 bytes, which tells where the companion starts.
TEST_F(MemoryDatabaseTest, AnInputSplitsIntoItsNameFileAndACompanionThatCarriesItsStamp) {
    ASSERT_TRUE(encoded.image);
    const auto& name = images().name.bytes();
    auto misc = images().misc;
    // Gives this copy of the MISC file a stamp of its own. The open further down then shows that
    // openWithCompanion wrote the NAME file's stamp over it at the given offset.
    misc.setFileStamp({1, 2, 3, 4, 5, 6});
    std::vector<std::uint8_t> input{static_cast<std::uint8_t>(name.size() / 25)};
    input.insert(input.end(), name.begin(), name.end());
    input.insert(input.end(), misc.bytes().begin(), misc.bytes().end());

    fuzzing::MemoryDatabase memory;
    ASSERT_TRUE(memory.openWithCompanion(input, memory.files.misc,
                                         database::misc_layout::header::FileStampAt));
    // Equal sizes show that the split fell exactly between the two files.
    EXPECT_EQ(memory.files.misc.sizeInBytes(), misc.bytes().size());
    EXPECT_TRUE(database::openMiscFile(fuzzing::MemoryDatabase::storedName(), memory.db));

    // A NAME file cut inside its records is refused in memory as on disk.
    input[0] = 3;
    // A first byte of 3 puts the cut at 75 bytes, and the NAME part must be refused before the
    // companion matters.
    EXPECT_FALSE(memory.openWithCompanion(input, memory.files.misc, 0));
    // An empty input does not even have the length byte.
    EXPECT_FALSE(memory.openWithCompanion({}, memory.files.misc, 0));
}

// A seed that its reader refuses would leave the fuzzer to find the file format again: every
// seed of a companion file's target opens both its files.
TEST(FuzzSeedCorpus, EveryCompanionSeedOpensBothItsFiles) {
    using Open = std::function<database::OpenResult(database::Database&)>;
    // The lambdas in the table hold this by reference, so it has to outlive them.
    const auto name = fuzzing::MemoryDatabase::storedName();
    const struct {
        const char* target;
        // A pointer to member, because the table is built before any database exists; it is
        // applied to the handles of each new MemoryDatabase.
        platform::RecordFile platform::FileHandles::*handle;
        std::size_t stampOffset;
        Open open;
    } targets[] = {
        {"address_file", &platform::FileHandles::address,
         database::address_layout::header::FileStampAt,
         [&](database::Database& db) { return database::openAddressFile(name, db); }},
        {"misc_file", &platform::FileHandles::misc, database::misc_layout::header::FileStampAt,
         [&](database::Database& db) { return database::openMiscFile(name, db); }},
        {"index_file", &platform::FileHandles::index, database::index_layout::header::FileStampAt,
         [&](database::Database& db) {
             return database::openIndexFile(name, db, database::WhenIncomplete::Ask);
         }},
        {"relationship_work_file", &platform::FileHandles::work,
         database::work_layout::header::FileStampAt,
         [&](database::Database& db) { return database::openRelationshipWorkFile(name, db); }},
    };
    const std::filesystem::path corpus = std::filesystem::path(QUORVINE_FUZZ_DIR) / "corpus";
    for (const auto& t : targets) {
        // This iterator throws if the folder is missing, so a target without a corpus folder fails
        // the test.
        for (const auto& seed : std::filesystem::directory_iterator(corpus / t.target)) {
            // Binary mode keeps the bytes as they are on systems that translate line ends.
            std::ifstream in(seed.path(), std::ios::binary);
            const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), {}};
            fuzzing::MemoryDatabase memory;
            // An assertion, since the checks after it need a database that is open.
            ASSERT_TRUE(memory.openWithCompanion(input, memory.files.*t.handle, t.stampOffset))
                << seed.path();
            EXPECT_GT(memory.db.individualCount, 0) << seed.path();
            EXPECT_TRUE(t.open(memory.db).opened()) << seed.path();
        }
    }
}

} // namespace
