/*
 * Tests the session block's file form at two levels: encoding and decoding in memory, then writing
 * and reading on disk. The same default block is the starting point throughout, changed so that a
 * lost or stale value would show. Damaged input must give no block and a reason in the error
 * string.
 */
#include "dbkit/session_defaults.hpp"
#include "session/session_block_file.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(SessionBlockFile, DecodingThenEncodingGivesBackTheSameBytes) {
    auto block = dbkit::defaultSessionBlock();
    // A negative number and bytes outside plain text must survive, even in members this program
    // has no use for.
    block.reserved = -1234;
    block.programSettings[7] = platform::FixedText::of("belongs to another program\x01\xFF");
    const auto bytes = session::encodeSessionBlock(block);
    std::string error;
    const auto decoded = session::decodeSessionBlock(bytes, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, block);
    EXPECT_EQ(session::encodeSessionBlock(*decoded), bytes);
}

TEST(SessionBlockFile, DamagedFilesAreRefusedWithAReason) {
    const auto good = session::encodeSessionBlock(dbkit::defaultSessionBlock());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto trailing = good;
    trailing.push_back(0);
    auto hugeArray = good;
    // Low byte first, FF 7F reads as 32767, far more entries than the bytes that follow can hold,
    // so the count has to be checked against the data.
    hugeArray[10 + 8] = 0xFF; // upper bound of the foreground colours
    hugeArray[10 + 9] = 0x7F;
    for (const auto& c : {Case{"empty", {}}, Case{"truncated", truncated},
                          Case{"trailing", trailing}, Case{"huge array", hugeArray}}) {
        std::string error;
        EXPECT_FALSE(session::decodeSessionBlock(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(SessionBlockFile, WritingReplacesTheFileWhole) {
    testing_support::TempDir dir;
    const auto path = dir / "SESSION.BLK";
    auto block = dbkit::defaultSessionBlock();
    std::string error;
    ASSERT_TRUE(session::writeSessionBlockFile(path, block, error)) << error;
    // A second name for the old file keeps the old bytes: the new block is a new file, renamed
    // into place, never the old one cut and rewritten.
    std::filesystem::create_hard_link(path, dir / "OLD.BLK");
    block.toneFrequency = 440;
    ASSERT_TRUE(session::writeSessionBlockFile(path, block, error)) << error;
    // The default tone of 800 is still found under the old name, while the 440 written above is
    // found under SESSION.BLK only.
    EXPECT_EQ(session::readSessionBlockFile(dir / "OLD.BLK", error)->toneFrequency, 800);
    const auto read = session::readSessionBlockFile(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->toneFrequency, 440);
    // Nothing is left beside it.
    std::vector<std::string> names;
    // Lists the folder so that a temporary file left over from the write would show up as a third
    // name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no set order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"OLD.BLK", "SESSION.BLK"}));
}

} // namespace
