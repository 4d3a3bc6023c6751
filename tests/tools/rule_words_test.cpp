/*
 * Tests the parser that turns words such as born=1850 into a selection rule. One table gives the
 * rule expected for each text, a second gives the message for each text refused, and the last test
 * types the same conditions into the rule screen and demands an equal rule. Rules are compared
 * whole, so a word that also changed a field it does not name would fail.
 */
#include "quorvine-db/rule_words.hpp"
#include "rule_screen_keys.hpp"
#include "selection/rule_with.hpp"
#include "support/program_fixture.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using selection::SelectionRule;
using selection_testing::ruleWith;
using namespace tool_tests;

TEST(RuleWords, EachWordFillsItsFieldAsTheScreenStoresIt) {
    struct Case {
        const char* words;
        SelectionRule rule;
    };
    // An ID beyond the 16-bit range is cut to the largest value: 40000 is stored as 32767. A
    // single ID fills both ends of the range. Text arrives as UTF-8 but is stored in code page
    // 437, where é is the one byte 0x82.
    const Case cases[] = {
        {"id=10..500", ruleWith([](SelectionRule& r) { r.lowid = 10, r.hiid = 500; })},
        {"id=..120", ruleWith([](SelectionRule& r) { r.hiid = 120; })},
        {"id=7", ruleWith([](SelectionRule& r) { r.lowid = 7, r.hiid = 7; })},
        {"id=40000..", ruleWith([](SelectionRule& r) { r.lowid = 32767; })},
        {"sex=f", ruleWith([](SelectionRule& r) { r.sex = "F"; })},
        {"surname=~SMITH", ruleWith([](SelectionRule& r) { r.surname = "~SMITH"; })},
        {"surname='van der'", ruleWith([](SelectionRule& r) { r.surname = "van der"; })},
        {"given=\"Mary Ann\"", ruleWith([](SelectionRule& r) { r.given = "Mary Ann"; })},
        {"given=José", ruleWith([](SelectionRule& r) { r.given = "Jos\x82"; })},
        {"bplace=#Lon", ruleWith([](SelectionRule& r) { r.bplace = "#Lon"; })},
        {"dplace=^^~Leeds", ruleWith([](SelectionRule& r) { r.dplace = "^^~Leeds"; })},
        {"born=1800..1850-06-30", ruleWith([](SelectionRule& r) {
             // A date is stored as the year and month times 100 plus day, so June 30 is 630; a low
             // end with only a year gets 0.
             r.lowbirth = {1800, 0}, r.hibirth = {1850, 630};
         })},
        {"born=1850", ruleWith([](SelectionRule& r) {
             // A lone year sets both ends, and 0 to 9999 takes in every month and day of it.
             r.lowbirth = {1850, 0}, r.hibirth = {1850, 9999};
         })},
        {"born=1850-06", ruleWith([](SelectionRule& r) {
             // A lone month does the same: June runs from 600 to 699, whatever its number of days.
             r.lowbirth = {1850, 600}, r.hibirth = {1850, 699};
         })},
        {"died=..1900", ruleWith([](SelectionRule& r) {
             // As a high end the year gets 9999, so deaths during 1900 still count; the low end is
             // left alone.
             r.hideath = {1900, 9999};
         })},
        {"died=1900-02-03..", ruleWith([](SelectionRule& r) {
             r.lowdeath = {1900, 203};
         })},
        {"died=..1901-02-29", ruleWith([](SelectionRule& r) {
             // February 29 is accepted here although 1901 was no leap year, while the table of
             // refusals has April 31.
             r.hideath = {1901, 229};
         })},
        {"married=c children=N residence=y", ruleWith([](SelectionRule& r) {
             // The three words each add their own bit to one field, and the letters count in
             // either case.
             r.statusCodes = selection::status::MarriedCurrent | selection::status::ChildrenNo |
                             selection::status::ResidenceYes;
         })},
        // Blanks around the words do not count; quotes may stand anywhere in a word.
        {"  'surname=van der'   sex=M ",
         ruleWith([](SelectionRule& r) { r.surname = "van der", r.sex = "M"; })},
    };
    for (const auto& c : cases) {
        const auto parsed = qdb::parseRuleWords(c.words);
        EXPECT_TRUE(parsed) << c.words << ": " << parsed.error;
        EXPECT_EQ(parsed.rule, c.rule) << c.words;
    }
}

TEST(RuleWords, AWordThatDoesNotFitItsFieldNamesTheWordAndWhy) {
    struct Case {
        const char* words;
        const char* error;
    };
    // The texts that are too long exceed their field by exactly one character: 16 for 15, 21 for
    // 20 and 23 for 22. The first letter of the word ending in "eus" is a Greek capital zeta,
    // which code page 437 lacks. The literal with \x07 is split because the b after it would
    // otherwise be read as part of the hexadecimal escape.
    const Case cases[] = {
        {"name=Smith", "'name=Smith': not a rule word"},
        {"surname", "'surname': not a rule word"},
        {"surname=ABCDEFGHIJKLMNOP", "'surname=ABCDEFGHIJKLMNOP': longer than the 15 characters"},
        {"given=ABCDEFGHIJKLMNOPQRSTU", "longer than the 20 characters"},
        {"bplace=ABCDEFGHIJKLMNOPQRSTUVW", "longer than the 22 characters"},
        {"surname=", "'surname=': no pattern"},
        {"surname='van der", "'surname='van der': the quote is not closed"},
        {"given=Ζeus", "a character that the field cannot hold"},
        {"given=a\x07"
         "b",
         "a character that the field cannot hold"},
        {"born=1850-13", "'born=1850-13': a date is YYYY, YYYY-MM or YYYY-MM-DD"},
        {"born=1850-06-32", "a date is"},
        {"born=1850-04-31", "a date is"},
        {"born=185", "a date is"},
        {"born=1850-6", "a date is"},
        {"born=1850-", "a date is"},
        {"died=1850/06/01", "a date is"},
        {"died=..", "a date range is LOW..HIGH"},
        {"died=1800..1850..1900", "a date range is LOW..HIGH"},
        {"id=1..x", "an ID is a number"},
        {"id=-5", "an ID is a number"},
        {"id=123456", "an ID has at most 5 digits"},
        {"sex=MF", "the sex is one letter"},
        {"married=X", "the letter is one of Y, N and C"},
        {"children=C", "the letter is one of Y and N"},
        {"sex=M sex=F", "'sex=F': the field is given twice"},
        {"", "no condition"},
        {"id=0..32000", "no condition"},
        // A word from outside reaches the message escaped.
        {"\x1b[2J=1", "'\\x1B[2J=1': not a rule word"},
    };
    for (const auto& c : cases) {
        const auto parsed = qdb::parseRuleWords(c.words);
        EXPECT_FALSE(parsed) << c.words;
        // Many rows give only a part of the message, so it is searched for and not compared whole.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.words << ": " << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

// The rule that the rule editor stores for rule 1 when these texts are typed into its fields
// (dates in the month-day-year format) and F1 ends the editing.
SelectionRule typedOnTheRuleScreen(const tool_tests::TypedRule& typed) {
    testing_support::ProgramFixture f;
    // F3 has to come first, since editRules starts at the prompt that F3 opens.
    f.keys.scan(platform::scan::F3);
    tool_tests::editRules(f.keys, {typed});
    EXPECT_FALSE(f.run());
    // Rule 1 is at index 1. It is returned by value, as the fixture and its program end with this
    // function.
    return f.program->rules[1];
}

TEST(RuleWords, ARuleInWordsIsTheRuleTheScreenStoresForTheSameTypedFields) {
    struct Case {
        const char* words;
        tool_tests::TypedRule typed;
    };
    // IDs are padded with blanks to five characters because typing starts at the first character
    // of the field. Dates on the screen put the month first and spell out the open parts:
    // born=1850-06 is typed as 06-00-1850 and 06-99-1850, and died=..1900 as 99-99-1900. The name
    // typed with the byte 0x82 matches the words' UTF-8 é.
    const Case cases[] = {
        {"id=10..500 sex=M surname=~SMITH given=John born=1800..1850-06-30 bplace=York "
         "died=..1900 dplace=#Lon married=Y children=N residence=C",
         {{LowId, "   10"},
          {HiId, "  500"},
          {Sex, "M"},
          {Surname, "~SMITH"},
          {Given, "John"},
          {LowBirth, "00-00-1800"},
          {HiBirth, "06-30-1850"},
          {BirthPlace, "York"},
          {HiDeath, "99-99-1900"},
          {DeathPlace, "#Lon"},
          {Married, "Y"},
          {Children, "N"},
          {Residence, "C"}}},
        {"surname='van der' born=1850-06 sex=f id=40000",
         {{LowId, "40000"},
          {HiId, "40000"},
          {Sex, "f"},
          {Surname, "van der"},
          {LowBirth, "06-00-1850"},
          {HiBirth, "06-99-1850"}}},
        {"id=..120 died=1900-02-03.. bplace=\"Bad Ems\" given=Jos\xc3\xa9 married=c",
         {{HiId, "  120"},
          {Given, "Jos\x82"},
          {LowDeath, "02-03-1900"},
          {BirthPlace, "Bad Ems"},
          {Married, "c"}}},
    };
    for (const auto& c : cases) {
        const auto parsed = qdb::parseRuleWords(c.words);
        // A failed parse ends the test here, before a meaningless rule is compared with the
        // screen's.
        ASSERT_TRUE(parsed) << parsed.error;
        EXPECT_EQ(parsed.rule, typedOnTheRuleScreen(c.typed)) << c.words;
    }
}

} // namespace
