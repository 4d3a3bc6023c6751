#pragma once

// A small database for the export tests, written by the database writer: names and notes that
// need quoting and escaping, an old branch, and a living one dated from this year.
#include "dbkit/database_writer.hpp"
#include "dbkit/index_writer.hpp"
#include "dbkit/name_index.hpp"
#include "platform/clock.hpp"
#include "support/file_text.hpp"
#include "tools/tool_fixture.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace export_tests {

inline constexpr const char* ScriptNote =
    "<script>document.body.setAttribute('data-ran','yes')</script> & \"quoted\"";

// IDs: 1 John and 2 Anna, married, parents of 3; 3 the escaping test, married to 8; 4, son of
// 3 and 8, born 30 years ago, married to 5 (28 years ago); 6, their undated child; 7 undated
// and alone; 8 died long ago.
inline dbkit::Family exportFamily() {
    const int thisYear = platform::SystemClock().now().year;
    dbkit::FamilyBuilder b;
    const auto john = b.add("Smith", "John \"Jack\"", 'M');
    const auto anna = b.add("M\x81ller & Co.", "Anna, Maria", 'F');
    const auto tricky = b.add("=cmd|'/C calc'!A0", "<img src=x onerror=alert(1)>", 'M');
    const auto young = b.add("Smith", "Peter", 'M');
    const auto wife = b.add("Brown", "Alice", 'F');
    const auto child = b.add("Smith", "Tom", 'M');
    b.add("Lee", "Ann", 'F');
    const auto elder = b.add("Jones", "Mary", 'F');
    b.setParents(tricky, john, anna);
    b.setParents(young, tricky, elder);
    b.setParents(child, young, wife);
    b.person(john).birth = {1850, 315};
    b.person(john).qualifierFlags = 0x10; // about
    b.person(john).death = {1920, 0};
    b.person(john).birthPlace = "Bristol, England";
    b.person(john).occupation = "Smith, black";
    b.person(anna).birth = {1855, 0};
    b.person(anna).death = {1930, 1200};
    b.person(tricky).birth = {1880, 101};
    b.person(tricky).death = {1950, 101};
    b.person(tricky).comments = dbkit::commentPieces(ScriptNote);
    b.person(elder).birth = {1885, 0};
    b.person(elder).death = {1960, 0};
    b.person(young).birth = {static_cast<std::int16_t>(thisYear - 30), 501};
    b.person(young).birthPlace = "Leeds";
    b.person(young).comments = dbkit::commentPieces("Lives in Leeds.");
    b.person(wife).birth = {static_cast<std::int16_t>(thisYear - 28), 0};
    dbkit::Address home;
    home.from = {static_cast<std::int16_t>(thisYear - 2), 0};
    home.phone = "0113 496 0000";
    home.street1 = "1 Park Row";
    home.city = "Leeds";
    b.person(young).address = home;
    const auto first = b.marry(john, anna, {1874, 601});
    b.marriage(first).place = "Cork, Ireland";
    b.marry(tricky, elder, {1905, 0});
    b.marry(young, wife, {static_cast<std::int16_t>(thisYear - 3), 0});
    return b.family();
}

// The family written into a folder with the standard file names, and the export run on it.
struct ExportDatabase {
    testing_support::TempDir dir;
    dbkit::Family family = exportFamily();

    ExportDatabase() {
        EXPECT_TRUE(dbkit::writeDatabase(dir.path(), family));
        EXPECT_TRUE(dbkit::encodeIndex(dbkit::indexByName(family)).write(dir / "INDEX.DAT"));
    }

    tool_tests::ToolRun exportAs(const std::string& format,
                                 std::vector<std::string> more = {}) const {
        std::vector<std::string> args = {"export", dir.path().string(), "--format", format};
        args.insert(args.end(), more.begin(), more.end());
        return tool_tests::runTool(args);
    }
};

inline std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

} // namespace export_tests
