#include "session/session_block_file.hpp"
#include "support/temp_dir.hpp"
#include "tool_fixture.hpp"

#include <gtest/gtest.h>
#include <utility>

namespace {

session::SessionBlock initialisedBlock(const testing_support::TempDir& dir) {
    const auto file = dir / "SESSION.BLK";
    const auto run = tool_tests::runTool({"session", "init", file.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string error;
    auto block = session::readSessionBlockFile(file, error);
    EXPECT_TRUE(block.has_value()) << error;
    return block.value_or(session::SessionBlock{});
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

TEST(SessionInit, WritesTheDefaultsTheProgramStartsFrom) {
    testing_support::TempDir dir;
    const auto block = initialisedBlock(dir);
    const struct {
        int entry;
        const char* name;
        std::size_t width;
    } files[] = {
        {0, "LPT1:", 5},        {1, "PRINTER.TBL", 14}, {2, "NAME.DAT", 14},
        {3, "ADDRESS.DAT", 14}, {4, "MISC.DAT", 14},    {7, "INDEX.DAT", 14},
        {9, "SELECT.WRK", 14},  {13, "REPORT.TXT", 14}, {14, "RELATION.WRK", 14},
    };
    for (const auto& f : files) {
        ASSERT_TRUE(block.fileNames.has(f.entry)) << f.name;
        EXPECT_EQ(block.fileNames[f.entry], platform::FixedText(f.width, f.name)) << f.entry;
    }

    EXPECT_EQ(block.printerByte(1), 1); // SETUP # 1
    EXPECT_EQ(block.printerByte(3), 80);
    EXPECT_EQ(block.printerByte(4), 66);
    EXPECT_EQ(block.programSettings[session::DateFormatEntry].str(), "\x01");
    EXPECT_EQ(block.toneFrequency, 800);
    EXPECT_EQ(block.toneDuration, 2);
    EXPECT_EQ(block.frameChars.str(), "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC");
    // An options entry that is not 34 wide makes the program build its default options.
    EXPECT_NE(block.programSettings[session::ReportOptionsEntry].width(), 34u);

    // The field editor finds each kind of field by its colour, so none may share the colour of
    // plain text or of another kind.
    const auto colours = [&](int element) {
        return std::pair(block.foregroundColours[element], block.backgroundColours[element]);
    };
    namespace el = session::element;
    for (const auto& [a, b] :
         {std::pair(el::TextField, el::Normal), std::pair(el::UpperField, el::Normal),
          std::pair(el::NumberField, el::Normal), std::pair(el::TextField, el::UpperField),
          std::pair(el::TextField, el::NumberField), std::pair(el::UpperField, el::NumberField)}) {
        EXPECT_NE(colours(a), colours(b)) << a << " and " << b;
    }
}

} // namespace
