// The whole output of each format on the demo database, pinned byte for byte: a change to how
// the export reads or writes shows here even where no other test looks. The demo is dated long
// ago and exported with everyone kept, so only the program's version and today's date vary;
// they are taken out before the output is compared.
#include "export/shown_values.hpp"
#include "platform/clock.hpp"
#include "tools/tool_fixture.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using tool_tests::runTool;

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    return hash;
}

void eraseLineAfter(std::string& text, std::string_view marker) {
    const auto at = text.find(marker);
    ASSERT_NE(at, std::string::npos) << marker;
    const auto start = at + marker.size();
    text.erase(start, text.find('\n', start) + 1 - start);
}

// The output without what changes from one day or version to the next.
std::string steady(std::string text, std::string_view format) {
    if (format == "gedcom") {
        eraseLineAfter(text, "1 SOUR QUORVINE\n");    // the version
        eraseLineAfter(text, "2 NAME quorvine-db\n"); // the date of the export
    } else if (format == "html") {
        const auto now = platform::SystemClock().now();
        const auto today =
            "exported on " +
            exports::shownDate({static_cast<std::int16_t>(now.year),
                                static_cast<std::int16_t>(now.month * 100 + now.day)});
        const auto at = text.find(today);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) {
            text.replace(at, today.size(), "exported on TODAY");
        }
    }
    return text;
}

TEST(WholeOutput, EachFormatOfTheDemoIsTheSameByteForByte) {
    testing_support::TempDir dir;
    const auto folder = (dir / "demo").string();
    ASSERT_EQ(runTool({"demo", folder}).status, 0);
    const struct {
        const char* format;
        const char* order;
        std::size_t bytes;
        std::uint64_t hash;
    } cases[] = {
        {"csv", "id", 56213, 17231364875741102637u},
        {"csv", "index", 56213, 6446375713254528907u},
        {"gedcom", "id", 82941, 8751671100861203816u},
        {"html", "id", 88054, 9309777784982037869u},
        {"html", "index", 88054, 7861825702355414587u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " in " + c.order + " order");
        const auto run = runTool(
            {"export", folder, "--format", c.format, "--order", c.order, "--living", "keep"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto text = steady(run.out, c.format);
        EXPECT_EQ(text.size(), c.bytes);
        EXPECT_EQ(fnv1a(text), c.hash);
    }
}

} // namespace
