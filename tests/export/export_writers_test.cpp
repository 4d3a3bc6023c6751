// The export formats' pieces as functions of plain values: CSV fields, sortable and GEDCOM
// dates, GEDCOM lines, HTML escaping, comments and the living rule.
#include "export/csv_text.hpp"
#include "export/export_set.hpp"
#include "export/gedcom_date_text.hpp"
#include "export/gedcom_export.hpp"
#include "export/gedcom_lines_out.hpp"
#include "export/html_export.hpp"
#include "export/html_text.hpp"
#include "export/living_rule.hpp"
#include "export/pc_text.hpp"
#include "export/sortable_date.hpp"
#include "platform/code_page_437.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using database::DateValue;
using exports::DateQualifier;

// Two rules work together. A comma, a quote, a line break or a blank at either end puts the field
// in quotes; a leading =, +, -, @ or tab gets an apostrophe before it, so that a spreadsheet takes
// the field as text.
TEST(CsvText, FieldsAreQuotedOnlyWhereNeededAndFormulasNeverStartAField) {
    // The apostrophe comes first and the quoting after it: `=HYPERLINK("x")` becomes
    // `'=HYPERLINK("x")`, then its quotes are doubled and the whole is wrapped. "+1" needs only
    // the apostrophe, and the = inside "a=b" needs nothing.
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"Smith", "Smith"},
        {"", ""},
        {"Bristol, England", "\"Bristol, England\""},
        {"John \"Jack\"", "\"John \"\"Jack\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"cr\rhere", "\"cr\rhere\""},
        {" leading", "\" leading\""},
        {"trailing ", "\"trailing \""},
        {"Müller", "Müller"},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "'+1"},
        {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"a=b", "a=b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exports::csvField(c.text), c.field) << c.text;
    }
}

TEST(CsvText, ARowJoinsItsFieldsWithCommasAndEndsWithCrLf) {
    const std::vector<std::string> fields = {"1", "van der Berg, Jan", "", "x"};
    // The empty third field keeps its place between two commas, so the columns after it do not
    // shift.
    EXPECT_EQ(exports::csvRow(fields), "1,\"van der Berg, Jan\",,x\r\n");
    EXPECT_EQ(exports::csvRow(std::vector<std::string>{}), "\r\n");
}

// The code page converter serves as the reference, so a short cut for plain ASCII must not change
// any result. The cases take in control bytes, DEL and a NUL in the middle, which needs the
// explicit length 3. The literal "a\x01" is split from "b" because b is a hex digit and would be
// read into the escape.
TEST(PcText, PlainAsciiIsTakenOverAndEveryOtherByteConvertedAsTheCodePageHasIt) {
    for (const std::string& text :
         {std::string(), std::string("Smith, John ~ {1850}"), std::string("M\x81ller"),
          std::string("a\x01"
                      "b"),
          std::string("\x7F"), std::string("x\0y", 3), std::string("\xE1\xFF")}) {
        EXPECT_EQ(exports::utf8FromPc(text), platform::codePage437ToUtf8(text)) << text;
    }
    // One result is also spelled out in bytes, so that the test does not rest on comparing two
    // converters alone.
    EXPECT_EQ(exports::utf8FromPc("M\x81ller"), "M\xC3\xBCller");
}

// `monthDay` is month times 100 plus day: 315 is 15 March, 300 is March without a day, and 0 is
// neither.
TEST(SortableDate, UnknownPartsAreLeftOut) {
    // A part that cannot be right is dropped with what hangs on it: 1299 keeps month 12 and loses
    // day 99, while 1315 (month 13) and 5 (month 0) leave the year alone. Without a usable year,
    // which 0, -5 and 9999 are not, the text is empty. The year 850 is padded to four digits, so
    // that sorting as text follows time.
    const struct {
        DateValue date;
        const char* text;
    } cases[] = {
        {{1850, 315}, "1850-03-15"}, {{1850, 300}, "1850-03"}, {{1850, 0}, "1850"},
        {{850, 101}, "0850-01-01"},  {{0, 1224}, ""},          {{0, 0}, ""},
        {{1850, 1315}, "1850"},      {{1850, 5}, "1850"},      {{1850, 1299}, "1850-12"},
        {{9999, 101}, ""},           {{-5, 101}, ""},          {{9998, 1231}, "9998-12-31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exports::sortableDate(c.date), c.text) << c.date.year << "/" << c.date.monthDay;
    }
}

TEST(GedcomDate, TheQualifierMarksComeBackAsTheImportReadsThem) {
    // A range is stored as one date, so it is written with that date at both ends. A bound is
    // written as BEF. Unlike the sortable form, a day without a year is kept as "20 JUL", and a
    // qualifier without any date gives nothing, not a bare ABT.
    const struct {
        DateValue date;
        DateQualifier qualifier;
        const char* text;
    } cases[] = {
        {{1850, 315}, DateQualifier::Exact, "15 MAR 1850"},
        {{1850, 1200}, DateQualifier::Exact, "DEC 1850"},
        {{1850, 0}, DateQualifier::Exact, "1850"},
        {{1850, 1315}, DateQualifier::Exact, "1850"},
        {{1850, 0}, DateQualifier::About, "ABT 1850"},
        {{1850, 101}, DateQualifier::Bound, "BEF 1 JAN 1850"},
        {{1850, 600}, DateQualifier::Range, "BET JUN 1850 AND JUN 1850"},
        {{0, 720}, DateQualifier::Exact, "20 JUL"},
        {{0, 0}, DateQualifier::About, ""},
        {{-3, 0}, DateQualifier::Exact, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exports::gedcomDate(c.date, c.qualifier), c.text) << c.text;
    }
    // The NAME record's bits: "?" about, "!" before or after, "@" a range.
    EXPECT_EQ(exports::birthQualifier(0x10), DateQualifier::About);
    EXPECT_EQ(exports::birthQualifier(0x20), DateQualifier::Bound);
    EXPECT_EQ(exports::birthQualifier(0x30), DateQualifier::Range);
    // 0xC5 has bits 0x80, 0x40, 0x04 and 0x01 set. The birth's pair, 0x30, is clear, so the
    // death's marks and the low bits must not affect the birth.
    EXPECT_EQ(exports::birthQualifier(0xC5), DateQualifier::Exact);
    // The death uses the same codes two bits higher: 0x10, 0x20 and 0x30 become 0x40, 0x80 and
    // 0xC0.
    EXPECT_EQ(exports::deathQualifier(0x40), DateQualifier::About);
    EXPECT_EQ(exports::deathQualifier(0x80), DateQualifier::Bound);
    EXPECT_EQ(exports::deathQualifier(0xC0), DateQualifier::Range);
}

// Splits at newlines and drops them, so the lengths compared with the limit below do not count the
// line end.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(GedcomOut, BreaksGoOnInContAndLongLinesInConcWithinTheLimit) {
    exports::GedcomOut out;
    out.record("I1", "INDI");
    out.line(1, "NAME", "Ann /Lee/");
    out.pointer(1, "FAMS", "F2");
    // The empty middle line becomes a CONT with no blank after it, and continuations stand one
    // level below their line. An @ in a value is doubled, as in the address below, while the ones
    // that `pointer` puts round a reference stay single.
    out.line(1, "NOTE", "first\n\nthird");
    out.line(1, "EMAIL", "ann@example.org");
    EXPECT_EQ(out.text(), "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 FAMS @F2@\n1 NOTE first\n2 CONT\n"
                          "2 CONT third\n1 EMAIL ann@@example.org\n");

    // Words of 9 letters and a blank: the cuts must fall inside a word.
    std::string words;
    // é takes two bytes, so a word with its blank is 11 bytes and the whole text 100 * 11 + 3 =
    // 1103, enough for several cuts.
    for (int i = 0; i < 100; ++i) {
        words += "abcdéfghi ";
    }
    words += "end";
    exports::GedcomOut longOut;
    longOut.record("N1", "NOTE", words);
    std::string joined;
    for (const auto& line : linesOf(longOut.text())) {
        EXPECT_LE(line.size(), exports::GedcomLineLimit) << line;
        // A reader may strip blanks at the end of a line or after the tag, which would run two
        // words together. A cut therefore needs a character other than a blank on both sides.
        EXPECT_NE(line.back(), ' ') << line;
        if (line.starts_with("0 @N1@ NOTE ")) {
            // 12 is the length of "0 @N1@ NOTE " and 7 that of "1 CONC ". The pieces are joined
            // with nothing between them, as CONC demands, and must give the text back exactly.
            joined += line.substr(12);
        } else {
            ASSERT_TRUE(line.starts_with("1 CONC ")) << line;
            EXPECT_NE(line[7], ' ') << line;
            joined += line.substr(7);
        }
    }
    EXPECT_EQ(joined, words);
    EXPECT_GT(linesOf(longOut.text()).size(), 4u);
}

TEST(GedcomOut, ACutNeverFallsInsideAUtf8CharacterNorBetweenDoubledAts) {
    // Nothing but two-byte letters and no blank: the cut must find a character's start.
    const std::string letters = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) {
            s += "ü";
        }
        return s;
    }();
    exports::GedcomOut out;
    out.line(1, "NOTE", letters);
    std::string joined;
    for (const auto& line : linesOf(out.text())) {
        EXPECT_LE(line.size(), exports::GedcomLineLimit);
        joined += line.substr(7); // after "1 NOTE " or "2 CONC"
    }
    EXPECT_EQ(joined, letters);

    exports::GedcomOut ats;
    // The 400 signs are written as 800. A value of odd length would mean that a pair was divided,
    // leaving a single @ on each side of the cut.
    ats.line(1, "NOTE", std::string(400, '@'));
    for (const auto& line : linesOf(ats.text())) {
        const auto value = line.substr(7);
        EXPECT_EQ(value.size() % 2, 0u) << "an @@ was split: " << line;
    }
}

TEST(HtmlText, MarkupQuotesAndControlCharactersShowAsText) {
    // Markup characters become entities. Control characters become the visible symbols from U+2400
    // on: NUL is U+2400, 07 is U+2407 and DEL is U+2421. C2 85 is valid UTF-8 but a control
    // character without such a symbol, so like broken bytes it becomes U+FFFD.
    const struct {
        std::string text;
        std::string html;
    } cases[] = {
        {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"Müller", "Müller"},
        {std::string("a\0b", 3), "a\xE2\x90\x80"
                                 "b"},
        {"bell\x07", "bell\xE2\x90\x87"},
        {"del\x7F", "del\xE2\x90\xA1"},
        {"c1\xC2\x85", "c1\xEF\xBF\xBD"},
        {"bad\xFF", "bad\xEF\xBF\xBD"},
        {"cut\xC3", "cut\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exports::htmlEscaped(c.text), c.html) << c.html;
    }
}

TEST(Comments, PiecesJoinAsTheReportReadsThemAndBreaksBecomeNoteLines) {
    // 38-character records: one ending in a blank goes on after one blank, a full one runs on,
    // three blanks end a record's text.
    const std::vector<std::string> pieces = {"Emigrated to America in 1848 with his ",
                                             "brother; settled near the lake.\\Natura",
                                             "lised 1855.                           "};
    const auto text = exports::joinCommentPieces(pieces);
    EXPECT_EQ(text, "Emigrated to America in 1848 with his brother; settled near the "
                    "lake.\\Naturalised 1855.");
    // What follows the three blanks is dropped, and the next piece goes on after a single blank.
    EXPECT_EQ(exports::joinCommentPieces(std::vector<std::string>{"Short.   ignored", "Next"}),
              "Short. Next");
    // A blank piece adds nothing, not even a blank in front of the next one.
    EXPECT_EQ(exports::joinCommentPieces(std::vector<std::string>{"   ", "Only"}), "Only");

    // A break after a line of 60 characters or more is kept by an empty line after it.
    EXPECT_EQ(exports::noteText(text),
              "Emigrated to America in 1848 with his brother; settled near the lake.\n\n"
              "Naturalised 1855.");
    EXPECT_EQ(exports::noteText("Baptised.\\\\Godparents."), "Baptised.\n\nGodparents.");
}

TEST(Comments, TheWebPageShowsBracketsAsTheReportOptionSays) {
    using options::BracketedComments;
    // One bracket is closed and one is not. With the braces blanked, no double blanks remain; with
    // brackets removed, the open one takes the rest of its line and the blank before it.
    const std::string text = "Served {see letters} home.\\Second line {never closed";
    EXPECT_EQ(
        exports::commentLines(text, BracketedComments::AsStored),
        (std::vector<std::string>{"Served {see letters} home.", "Second line {never closed"}));
    EXPECT_EQ(exports::commentLines(text, BracketedComments::BracesBlanked),
              (std::vector<std::string>{"Served see letters home.", "Second line never closed"}));
    EXPECT_EQ(exports::commentLines(text, BracketedComments::Removed),
              (std::vector<std::string>{"Served home.", "Second line"}));
    // No text gives no lines at all, not one empty line.
    EXPECT_TRUE(exports::commentLines("", BracketedComments::AsStored).empty());
}

TEST(LivingRule, NoDeathAndBornWithinTheSpanOrUndatedWithADatedRelative) {
    const auto start = exports::spanStart({.year = 2026, .month = 6, .day = 15});
    // The span is 110 years: 2026 - 110 = 1916, with the month and day unchanged.
    EXPECT_EQ(start, (DateValue{1916, 615}));
    // The start day itself is outside. An unknown part counts as late as it can be: 1916 alone and
    // June 1916 may lie after 15 June and are within, May 1916 cannot. A date without a year is
    // never within.
    const struct {
        DateValue date;
        bool within;
    } spans[] = {
        {{1916, 616}, true},  {{1916, 615}, false}, {{1916, 0}, true},   {{1916, 600}, true},
        {{1916, 500}, false}, {{1915, 0}, false},   {{2020, 101}, true}, {{0, 1231}, false},
    };
    for (const auto& s : spans) {
        EXPECT_EQ(exports::withinSpan(s.date, start), s.within)
            << s.date.year << "/" << s.date.monthDay;
    }
    using exports::LifeDates;
    // Each entry is a birth and a death. In `youngChild` only the second relative falls in the
    // span, and one is enough; in `recentDeath` it is the death of 1930 that counts, as the birth
    // of 1850 is too early.
    const std::vector<LifeDates> none;
    const std::vector<LifeDates> youngChild = {{{1890, 0}, {1950, 0}}, {{1990, 101}, {}}};
    const std::vector<LifeDates> oldOnly = {{{1850, 0}, {1900, 0}}};
    const std::vector<LifeDates> recentDeath = {{{1850, 0}, {1930, 0}}};
    EXPECT_TRUE(exports::mayBeAlive({{1950, 101}, {}}, none, start));
    EXPECT_FALSE(exports::mayBeAlive({{1950, 101}, {2000, 0}}, none, start));
    EXPECT_FALSE(exports::mayBeAlive({{1950, 101}, {0, 512}}, none, start)); // a death on record
    // A person's own birth decides when it is known: 1900 lies before the span, and the child born
    // in 1990 does not change that. Relatives are asked only when the birth is undated.
    EXPECT_FALSE(exports::mayBeAlive({{1900, 101}, {}}, youngChild, start)); // dated: own birth
    EXPECT_TRUE(exports::mayBeAlive({{}, {}}, youngChild, start));
    EXPECT_FALSE(exports::mayBeAlive({{}, {}}, oldOnly, start));
    EXPECT_TRUE(exports::mayBeAlive({{}, {}}, recentDeath, start));
    // With no dates and no relatives there is nothing to suggest a living person, so the answer is
    // no. That is why 7 in the export fixture, undated and alone, is not among those masked.
    EXPECT_FALSE(exports::mayBeAlive({{}, {}}, none, start));
}

} // namespace
