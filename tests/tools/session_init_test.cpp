#include "platform/session_block_file.hpp"
#include "support/temp_dir.hpp"
#include "tool_fixture.hpp"

#include <gtest/gtest.h>

namespace {

startup::SessionBlock initialisedBlock(const testing_support::TempDir& dir) {
    const auto file = dir / "SESSION.BLK";
    const auto run = tool_tests::runTool({"session", "init", file.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string error;
    auto block = platform::readSessionBlockFile(file, error);
    EXPECT_TRUE(block.has_value()) << error;
    return block.value_or(startup::SessionBlock{});
}

// The block names SETUP # 1, so it carries that entry as the program loads it: sequences 1 to
// 4 without their end marker, sequence 5 all six bytes.
TEST(SessionInit, CarriesThePrinterControlOfSetup1) {
    testing_support::TempDir dir;
    const auto block = initialisedBlock(dir);
    ASSERT_TRUE(block.printerSettings.has(5));
    const std::string expected[] = {"\x1B@\x1BP", "\x1B\x32", "\r\n", "\f",
                                    std::string("\x1B@\xFF\0\0\0", 6)};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(block.printerSettings[i].str(), expected[i - 1]) << "entry " << i;
    }
}

} // namespace
