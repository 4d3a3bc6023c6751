/*
 * Checks how the dump shows an option file: its header, its options by name and position, and the
 * notes for a wrong version or a short file. The tests build the 68 bytes in memory from a default
 * option string, change or cut them, write them to a temporary folder and search the output of the
 * dump.
 */
#include "options/option_file.hpp"
#include "options/option_string.hpp"
#include "tool_fixture.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using tool_tests::dump;

// The stream is a temporary, so it is flushed and closed at the end of its statement, before the
// dump opens the file.
std::filesystem::path writeOptions(const testing_support::TempDir& dir,
                                   const std::vector<std::uint8_t>& bytes) {
    const auto path = dir / "QUORVINE.OPT";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

TEST(DumpOptionFile, ShowsTheHeaderAndEveryOptionByNameWithItsValue) {
    testing_support::TempDir dir;
    auto options = options::defaultOptionString(132);
    // set counts from 0 while the dump counts from 1, so this is the option shown as PRID (1).
    options.set(0, '\x1B');
    // A negative value checks that the two bytes at 25-26 are read back as a signed number.
    options::setOptionValue(options, *options::optionNamed("FPG"), -10);
    const auto path = writeOptions(dir, options::optionFileImage(options));
    const auto run = dump(path);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line :
         {"option file", ", 68 bytes\n", "header signature \"QUORVINE\" version 0\n",
          "PRID (1) \"\\x1B\"\n", "PPID (2) \"N\"\n", "PBKT (15) \"S\"\n", "NFW (17) 35\n",
          "OFW (21) 15\n", "RUL (22) \"1\"\n", "FPG (25-26) -10\n", "PW (27-28) 132\n",
          "IMG (29) 8\n", "OMG (30) 0\n", "BB (34) \"3\"\n", "no damage found"}) {
        EXPECT_TRUE(run.outHas(line)) << "missing: " << line << "\n" << run.out;
    }
}

TEST(DumpOptionFile, SaysWhatMakesAFileInvalid) {
    const auto image = options::optionFileImage(options::defaultOptionString(80));
    auto version1 = image;
    // The eight letters of the signature fill bytes 0 to 7, so the version starts at byte 8.
    version1[8] = 1;
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* damage;
    } cases[] = {
        {version1, "damage: version 1, not 0: quorvine takes it for an invalid option file"},
        {std::vector<std::uint8_t>(image.begin(), image.begin() + 40),
         "damage: the file ends at byte 40, not 68"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        const auto run = dump(writeOptions(dir, c.bytes));
        ASSERT_EQ(run.status, 1) << run.err; // damage found
        EXPECT_TRUE(run.outHas(c.damage)) << run.out;
        EXPECT_TRUE(run.outHas("1 damage notes")) << run.out;
        // Only the label is checked, as the value differs: the whole file has one, and the file of
        // 40 bytes ends before it.
        EXPECT_TRUE(run.outHas("BB (34) ")) << run.out;
    }
    // A file cut short shows what it lacks as missing, not as stored zeros.
    testing_support::TempDir dir;
    const auto cut =
        dump(writeOptions(dir, std::vector<std::uint8_t>(image.begin(), image.begin() + 40)));
    EXPECT_TRUE(cut.outHas("PRID (1) \"")) << cut.out;
    EXPECT_TRUE(cut.outHas("PW (27-28) (past the end of the file)\n")) << cut.out;
}

} // namespace
