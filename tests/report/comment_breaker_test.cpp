#include "report/comment_block.hpp"
#include "report/report_line.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using options::BracketedComments;

// The lines of a comment list, trailing blanks cut so the cases read as the examples do.
std::vector<std::string> linesOf(const std::vector<std::string>& records, int width,
                                 BracketedComments brackets) {
    std::vector<std::string> lines;
    report::CommentBreaker breaker(width, brackets, [&](std::string_view line) {
        std::string text(line);
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(text);
    });
    for (const auto& record : records) {
        std::string padded = record;
        padded.resize(38, ' ');
        breaker.add(padded);
    }
    breaker.finish();
    return lines;
}

TEST(CommentBreaker, BreaksAtBlanksCommasAndBackslashes) {
    struct Case {
        std::vector<std::string> records;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{"A comma, then more words to fill it up"},
         12,
         {"A comma,", "then more", "words to", "fill it up"}},
        // A "\" just past the width does not break there: the line is cut at a blank first.
        {{"Exactly thirty characters here\\next"},
         30,
         {"Exactly thirty characters", "here", "next"}},
        // A "\" past the width waits until the line before it is out.
        {{"Some words and then a break far \\out"},
         20,
         {"Some words and then", "a break far", "out"}},
        {{"\\"}, 30, {""}},
        {{"ABCDEFGHIJ"}, 4, {"ABCD", "EFGH", "IJ"}},
        // No width at all still makes progress: one character a line.
        {{"ab"}, 0, {"a", "b"}},
        {{"two  blanks stay"}, 30, {"two  blanks stay"}},
        {{"ends in a blank", "next"}, 30, {"ends in a blank next"}},
        {{"", "after an empty record"}, 30, {"after an empty record"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records.front());
        EXPECT_EQ(linesOf(c.records, c.width, BracketedComments::AsStored), c.lines);
    }
}

TEST(CommentBreaker, RemovedBracesHideUpToTheirCloseInALaterRecord) {
    EXPECT_EQ(linesOf({"Before {hidden", "still hidden} after"}, 30, BracketedComments::Removed),
              (std::vector<std::string>{"Before  after"}));
    EXPECT_EQ(linesOf({"{all of it", "and this}", "shown"}, 30, BracketedComments::Removed),
              (std::vector<std::string>{"shown"}));
    EXPECT_EQ(linesOf({"a {x} b {y} c"}, 30, BracketedComments::Removed),
              (std::vector<std::string>{"a  b  c"}));
}

// A number right-aligned in its width with a blank or minus in front, only its last characters
// when it is longer, and cut at either end of the line.
TEST(ReportLine, PutNumberRightAlignsAndKeepsTheLastCharacters) {
    const struct {
        int column;
        int n;
        int width;
        const char* shown;
    } cases[] = {{1, 0, 5, "    0"},
                 {10, -12, 5, "  -12"},
                 {20, 32767, 5, "32767"},
                 {30, -32768, 5, "32768"},
                 {40, 7, 3, "  7"},
                 {50, 1234, 3, "234"},
                 {55, 123, 3, "123"},
                 {60, 5, 0, ""},
                 {-1, 12345, 5, "12345"},
                 {253, 32767, 5, "32767"},
                 {100, -7, 12, "          -7"}};
    for (const auto& c : cases) {
        report::ReportLine expected;
        expected.put(c.column, c.shown);
        report::ReportLine line;
        line.putNumber(c.column, c.n, c.width);
        EXPECT_EQ(line.whole(), expected.whole()) << c.column << " " << c.n << " " << c.width;
    }
}

// A fixed-width text written straight into the line lands as a put of it would, also where it
// runs off either end.
TEST(ReportLine, AWrittenTextLandsAsAPutOfItWould) {
    constexpr std::string_view Date = "15 Mar 1850";
    for (const int column : {1, 100, 245, 250, 255, 256, 0, -5, -20}) {
        report::ReportLine expected;
        expected.put(column, Date);
        report::ReportLine line;
        line.putWritten<Date.size()>(column, [&](std::span<char, Date.size()> out) {
            std::copy(Date.begin(), Date.end(), out.begin());
        });
        EXPECT_EQ(line.whole(), expected.whole()) << column;
    }
}

} // namespace
