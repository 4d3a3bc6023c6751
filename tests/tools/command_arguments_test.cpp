/*
 * Checks the two parsers that turn the words of a command line into arguments for select and
 * report. A result tests as true on success and then carries the parsed arguments. A failure is
 * either a usage error, flagged when the words form no command line, or an error text about one
 * value that does not fit. The tests keep the two apart: the value cases also require the usage
 * flag to be off.
 */
#include "quorvine-db/report_arguments.hpp"
#include "quorvine-db/select_arguments.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

TEST(SelectArguments, TakeTheStepsInTheOrderTheKeysWouldBePressed) {
    const Words words{"DB",     "--exclude", "OUT.WRK", "--rule", "sex=F",   "--base",
                      "b",      "--merge",   "IN.WRK",  "--also", "ac",      "--rule",
                      "id=..9", "--save",    "S.WRK",   "--list", "--force", "--tsv"};
    const auto parsed = qdb::parseSelectArguments(words);
    ASSERT_TRUE(parsed) << parsed.error;
    const auto& a = parsed.arguments;
    EXPECT_EQ(a.database, "DB");
    // The word given is a lower-case b; the parser stores the base in upper case.
    EXPECT_EQ(a.base, 'B');
    ASSERT_EQ(a.rules.size(), 2u);
    EXPECT_EQ(a.rules[0].sex.str(), "F");
    // The range id=..9 has no lower end, so its 9 lands in the upper bound.
    EXPECT_EQ(a.rules[1].hiid, 9);
    EXPECT_EQ(a.also, 2 + 8); // A and C
    // Exclude and merge steps share one list, so their order on the command line is kept even with
    // other options between them.
    ASSERT_EQ(a.sets.size(), 2u);
    EXPECT_EQ(a.sets[0].operation, selection::SetOperation::Exclude);
    EXPECT_EQ(a.sets[0].file, "OUT.WRK");
    EXPECT_EQ(a.sets[1].operation, selection::SetOperation::Merge);
    EXPECT_EQ(a.save, "S.WRK");
    EXPECT_TRUE(a.force && a.list && a.tsv);
}

TEST(SelectArguments, WordsThatMakeNoCommandLineAreAUsageError) {
    // --force and --tsv fail here on their own, while the test above accepts them beside --save
    // and --list.
    for (const Words& words : std::vector<Words>{
             {},
             {"--list"},
             {"DB", "OTHER"},
             {"DB", "--rule"},
             {"DB", "--colour", "red"},
             {"DB", "--base", "A", "--base", "B"},
             {"DB", "--force"},
             {"DB", "--tsv"},
             {"DB", "--save", "A", "--save", "B"},
         }) {
        const auto parsed = qdb::parseSelectArguments(words);
        EXPECT_TRUE(parsed.usage) << testing::PrintToString(words);
    }
}

TEST(SelectArguments, AValueThatDoesNotFitIsOneLineNamingIt) {
    struct Case {
        Words words;
        const char* error;
    };
    // Rules are counted from 1, so a bad second --rule is reported as rule 2. The last case holds
    // a raw escape byte, which the message has to show as the four characters \x1B.
    const Case cases[] = {
        {{"DB", "--base", "D"}, "--base 'D': the base is A, B or C"},
        {{"DB", "--also", "AF"}, "--also 'AF': the secondary options are letters A to E"},
        {{"DB", "--also", ""}, "--also '': the secondary options are letters A to E"},
        {{"DB", "--rule", "sex=M", "--rule", "born=1850-13"},
         "rule 2: 'born=1850-13': a date is YYYY, YYYY-MM or YYYY-MM-DD"},
        {{"DB", "--rule", "\x1b]0;x"}, "rule 1: '\\x1B]0;x': not a rule word"},
    };
    for (const auto& c : cases) {
        const auto parsed = qdb::parseSelectArguments(c.words);
        EXPECT_FALSE(parsed.usage);
        // Just the start is compared, so a message may go on after the expected text.
        EXPECT_EQ(parsed.error.substr(0, std::string(c.error).size()), c.error);
    }
    Words tenRules{"DB"};
    for (int i = 1; i <= 10; ++i) {
        tenRules.insert(tenRules.end(), {"--rule", "id=" + std::to_string(i)});
    }
    EXPECT_EQ(qdb::parseSelectArguments(tenRules).error,
              "at most 9 rules; rule 10 is one too many");
    // Each rule takes two words, so dropping two of the 21 leaves nine rules, the most that is
    // accepted.
    tenRules.resize(tenRules.size() - 2);
    EXPECT_TRUE(qdb::parseSelectArguments(tenRules));
}

TEST(ReportArguments, TakeEveryAnswerOfTheReportRun) {
    const Words words{"DB",     "--select",     "S.WRK", "--options", "Q.OPT",   "--order",
                      "id",     "--first-page", "3",     "--even",    "--title", "Die Müllers",
                      "--wide", "cut",          "-o",    "R.TXT",     "--force"};
    const auto parsed = qdb::parseReportArguments(words);
    ASSERT_TRUE(parsed) << parsed.error;
    const auto& a = parsed.arguments;
    EXPECT_EQ(a.select, "S.WRK");
    EXPECT_EQ(a.options, "Q.OPT");
    EXPECT_EQ(a.order, report::ListOrder::IdSequence);
    EXPECT_EQ(a.firstPage, 3);
    EXPECT_EQ(a.parity, qdb::PageParity::Even);
    // The title comes in as UTF-8 and is kept in code page 437, where ü is the single byte 0x81.
    EXPECT_EQ(a.title, "Die M\x81llers");
    EXPECT_EQ(a.wide, qdb::WidePolicy::Cut);
    EXPECT_EQ(a.output, "R.TXT");
    EXPECT_TRUE(a.force);

    const auto plain = qdb::parseReportArguments(Words{"DB"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.arguments.order, report::ListOrder::IndexedList);
    EXPECT_EQ(plain.arguments.wide, qdb::WidePolicy::AskFails);
    EXPECT_TRUE(plain.arguments.toStandardOutput());
    EXPECT_FALSE(plain.arguments.title);
}

TEST(ReportArguments, BadWordsAndValues) {
    for (const Words& words : std::vector<Words>{{},
                                                 {"DB", "--odd", "--even"},
                                                 {"DB", "-o"},
                                                 {"DB", "--order", "id", "--order", "id"}}) {
        EXPECT_TRUE(qdb::parseReportArguments(words).usage) << testing::PrintToString(words);
    }
    struct Case {
        Words words;
        const char* error;
    };
    // The numbers sit right outside the range 0 to 9999 on either side, and the title of 67
    // letters is one over its limit.
    const Case cases[] = {
        {{"DB", "--order", "name"}, "--order 'name': the order is index or id"},
        {{"DB", "--first-page", "10000"}, "the first page is a number from 0 to 9999"},
        {{"DB", "--first-page", "-1"}, "the first page is a number from 0 to 9999"},
        {{"DB", "--wide", "yes"}, "--wide 'yes': the answer is cut or ask-fails"},
        {{"DB", "--title", std::string(67, 'T')}, "longer than the 66 characters of the title"},
        {{"DB", "--title", "a\x1b[31m"}, "--title 'a\\x1B[31m': a character that the title"},
    };
    for (const auto& c : cases) {
        const auto parsed = qdb::parseReportArguments(c.words);
        EXPECT_FALSE(parsed.usage);
        // The text may stand anywhere in the message, unlike in the select cases, where the
        // message has to begin with it.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

} // namespace
