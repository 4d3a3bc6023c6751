/*
 * Checks the splitting of GEDCOM text into records and lines. scanRecords goes over the text and
 * gives either the records or a failure with its line number; recordLines then gives the lines of
 * one record, for which it needs the same text again. The tests cover line endings, the nesting of
 * substructures by level, and the files that have to be refused.
 */
#include "gedcom/gedcom_lines.hpp"

#include <gtest/gtest.h>

namespace {

using gedcom::scanRecords;

// Every line of every record, as its record's lines give them.
std::string joined(std::string_view text, const gedcom::ScannedFile& scanned) {
    std::string joined;
    for (const auto& record : scanned.records) {
        // Printed as number, level, xref, tag and value, so a mistake in one of them shows in a
        // single comparison.
        for (const auto& line : gedcom::recordLines(text, record)) {
            joined += std::to_string(line.number) + ":" + std::to_string(line.level) + " [" +
                      std::string(line.xref) + "] " + std::string(line.tag) + " {" +
                      std::string(line.value) + "}\n";
        }
    }
    return joined;
}

TEST(GedcomLines, AnyLineEndingGivesTheSameLinesAndNumbers) {
    const std::string expected = "1:0 [] HEAD {}\n"
                                 "2:1 [] CHAR {ANSEL}\n"
                                 "3:0 [I1] INDI {}\n"
                                 "5:1 [] NAME {John /Smith/}\n"
                                 "6:2 [] CONC { and more}\n"
                                 "7:0 [] TRLR {}\n";
    for (const std::string end : {"\n", "\r\n", "\r", "\n\r"}) {
        const std::string text = "0 HEAD" + end + "1 CHAR ANSEL" + end + "0 @I1@ INDI" + end + end +
                                 "   1 NAME John /Smith/" + end + "2 CONC  and more" + end +
                                 "0 TRLR" + end;
        const auto scanned = scanRecords(text);
        ASSERT_FALSE(scanned.failure) << scanned.failure->what;
        EXPECT_EQ(joined(text, scanned), expected) << "line ending of " << end.size() << " bytes";
        EXPECT_EQ(gedcom::recordHead(text, scanned.records[1]).xref, "I1");
    }
}

TEST(GedcomLines, SubstructuresEndWhereTheirLevelReturns) {
    // The text ends with the byte 0x1A, the old DOS end-of-file mark. It must neither be refused
    // nor add a line to the trailer's record, whose size is checked last.
    const std::string text = "0 HEAD\n0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 DATE 1850\n"
                             "2 PLAC York\n1 CHIL @I2@\n0 TRLR\n\x1A";
    const auto scanned = scanRecords(text);
    ASSERT_FALSE(scanned.failure) << scanned.failure->what;
    ASSERT_EQ(scanned.records.size(), 3u);
    const auto family = gedcom::recordLines(text, scanned.records[1]);
    std::vector<std::string> children;
    // Only the lines one level below the given one are visited, so DATE and PLAC, which belong to
    // MARR, are passed over.
    gedcom::forEachChild(family, 0, [&](std::size_t i) { children.emplace_back(family[i].tag); });
    EXPECT_EQ(children, (std::vector<std::string>{"HUSB", "MARR", "CHIL"}));
    // An end is the index just past a line's substructures. The family has six lines, 0 to 5, so
    // the FAM line ends at 6; MARR at index 2 holds DATE and PLAC and ends at 5, where CHIL
    // begins.
    EXPECT_EQ(family[0].end, 6u);
    EXPECT_EQ(family[2].end, 5u);
    EXPECT_EQ(gedcom::recordLines(text, scanned.records[2]).size(), 1u);
}

TEST(GedcomLines, MalformedFilesStopAtTheirLine) {
    const struct {
        const char* what;
        // A std::string rather than a C string, since the zero byte case would otherwise stop at
        // that byte.
        std::string text;
        // The line where the fault shows: for a file cut short it is the last one present, and for
        // an empty file it is 1.
        int line;
        const char* says;
    } cases[] = {
        {"level jump", "0 HEAD\n0 @I1@ INDI\n1 BIRT\n3 DATE 1850\n0 TRLR\n", 4,
         "level 3 follows level 1"},
        {"no level", "0 HEAD\n0 @I1@ INDI\nNAME John\n0 TRLR\n", 3, "not a GEDCOM line"},
        {"no tag", "0 HEAD\n0 @I1@ INDI\n1\n0 TRLR\n", 3, "not a GEDCOM line"},
        {"unclosed xref", "0 HEAD\n0 @I1 INDI\n0 TRLR\n", 2, "cross-reference"},
        {"zero byte", std::string("0 HEAD\n1 NOTE a\0b\n0 TRLR\n", 24), 2, "control character"},
        {"binary junk", "0 HEAD\n\x01\x02\x03\x04\n0 TRLR\n", 2, "binary data"},
        {"not GEDCOM", "Dear cousin,\nhere is the tree.\n", 1, "not a GEDCOM line"},
        {"not beginning with HEAD", "0 @I1@ INDI\n0 TRLR\n", 1, "does not begin with 0 HEAD"},
        {"cut short", "0 HEAD\n0 @I1@ INDI\n1 NAME Jo", 3, "without its closing 0 TRLR"},
        {"lines after the trailer", "0 HEAD\n0 TRLR\n0 @I1@ INDI\n", 3, "after the end"},
        {"empty", "", 1, "empty file"},
        {"a megabyte line", "0 HEAD\n1 NOTE " + std::string(1 << 20, 'x') + "\n0 TRLR\n", 2,
         "longer than 32767"},
    };
    for (const auto& c : cases) {
        const auto scanned = scanRecords(c.text);
        ASSERT_TRUE(scanned.failure) << c.what;
        EXPECT_EQ(scanned.failure->line, c.line) << c.what;
        EXPECT_NE(scanned.failure->what.find(c.says), std::string::npos)
            << c.what << ": " << scanned.failure->what;
        // A failure leaves no records behind, not even the sound ones read before the bad line.
        EXPECT_TRUE(scanned.records.empty()) << c.what;
    }
}

} // namespace
