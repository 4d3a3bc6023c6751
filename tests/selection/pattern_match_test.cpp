/*
 * Checks, with GoogleTest, how a fixed-length field is matched against a search pattern by
 * substring, by exact comparison or by sound. The first tests cover the four-character sound code,
 * its early stop in prefix mode, and the agreement of soundsLike with a comparison of codes. The
 * later ones send tables of pattern, text and field length through expectAll to matchPattern,
 * where "~" patterns rest on the same sound codes. The tests share constants but no changing
 * state, so their order does not matter.
 */
#include "selection/pattern_match.hpp"
#include "selection/sound_code.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using selection::matchPattern;
using selection::soundexCode;

// Boundary texts below are built around these lengths, so changing one shifts the expected results
// as well.
constexpr int SurnameLength = 20;
constexpr int GivenLength = 30;
constexpr int PlaceLength = 22;

// The last digit survives a vowel, and the first letter's own digit counts too. In Tymczak, m
// gives 5 and c gives 2, then z and the k after the vowel repeat 2 and drop out: T520. In Jackson,
// c, k and s all repeat J's 2, so n alone adds a digit: J500.
TEST(SoundCode, CodesNamesWithTheDigitKeptAcrossVowels) {
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"SMITH", "S530"},
        {"Smith", "S530"},
        {"SMYTHE", "S530"},
        {"SCHMIDT", "S530"},
        {"SMITHSON", "S532"},
        {"Tymczak", "T520"},
        {"Jackson", "J500"},
        {"PFISTER", "P236"},
        {"Lee", "L000"},
        {"O'BRIEN", "O000"},
        {"", "0000"},
        {"  , 12", "0000"},
        // Blanks and marks before the first letter are skipped; after it they end the scan.
        {" 'smith", "S530"},
        {"VAN DYKE", "V500"},
        // 130 to 162 count as A after the first letter and are skipped before it; 129 is no
        // letter at all.
        {"M\x9aLLER", "M460"},
        {"M\x81LLER", "M000"},
        {"\x82MITH", "M300"},
        // Letters equal by letter are one; equal digits with nothing between are one.
        {"TTAT", "T000"},
        {"BBCKD", "B230"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(soundexCode(c.name, SurnameLength).view(), c.code) << c.name;
    }
}

TEST(SoundCode, ReadsOnlyTheFieldLengthAndStopsEarlyOnlyInPrefixMode) {
    // Three characters yield S and the 5 of M; zeros fill the rest.
    EXPECT_EQ(soundexCode("SMITH", 3).view(), "S500");
    EXPECT_EQ(soundexCode("SMITHSON", 0).view(), "0000");
    const auto target = soundexCode("SMITH", SurnameLength);
    // The code reaches S530 when T stores its 3, so the scan stops before the second S can add a
    // 2.
    EXPECT_EQ(soundexCode("SMITHSON", SurnameLength, target, true).view(), "S530");
    EXPECT_EQ(soundexCode("SMITHSON", SurnameLength, target, false).view(), "S532");
    // The stop is looked at after a digit is stored, never after the first letter alone.
    const auto letterOnly = soundexCode("LEE", SurnameLength);
    EXPECT_EQ(soundexCode("LEWIS", SurnameLength, letterOnly, true).view(), "L200");
}

// The test that ends at the first character that tells gives the answer of the whole code.
TEST(SoundCode, SoundsLikeAgreesWithTheWholeCode) {
    // A hex escape takes in all hex digits that follow it, so a letter from A to F straight after
    // one would need a split literal.
    const char* const names[] = {"SMITH", "SMITHSON", "Smythe", "SCHMIDT", "SNYDER",    "LEE",
                                 "LEWIS", "THOMPSON", "THOMAS", " 'smith", "M\x9aLLER", ""};
    // THOMPSON against THOM separates the modes: the whole code is T512, but prefix mode stops at
    // T500 and matches.
    for (const char* targetName : {"SMITH", "THOM", "LEE", "MILLER", ""}) {
        const auto target = soundexCode(targetName, SurnameLength);
        for (const char* name : names) {
            for (const bool prefix : {false, true}) {
                EXPECT_EQ(selection::soundsLike(name, SurnameLength, target, prefix),
                          soundexCode(name, SurnameLength, target, prefix) == target)
                    << name << " against " << targetName << (prefix ? " in prefix mode" : "");
            }
        }
    }
}

struct PatternCase {
    const char* pattern;
    // Borrowed pointer. Text that ends before the field length counts as blank from there on, so
    // "" satisfies "=".
    const char* text;
    int length;
    bool matches;
};

void expectAll(std::initializer_list<PatternCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(matchPattern(c.pattern, c.text, c.length), c.matches)
            << '"' << c.pattern << "\" against \"" << c.text << "\" over " << c.length;
    }
}

TEST(MatchPattern, SubstringExactAndNegation) {
    expectAll({
        {"SMI", "SMITH", SurnameLength, true},
        {"SMI", "GOLDSMITH", SurnameLength, true},
        {"SMI", "Smith", SurnameLength, false},
        {"=SMITH", "SMITH", SurnameLength, true},
        {"=SMITH", "SMITHSON", SurnameLength, false},
        {"=smith", "SMITH", SurnameLength, false},
        {"#SMI", "JONES", SurnameLength, true},
        {"#SMI", "SMITH", SurnameLength, false},
        {"#=SMITH", "SMITHSON", SurnameLength, true},
        // "#" is negation only as the first character.
        {"^#SMI", "#SMITH", SurnameLength, true},
        // The pattern ends at its first blank.
        {"VAN DYKE", "VANCE", SurnameLength, true},
        {"VAN DYKE", "DYKE", SurnameLength, false},
        // Only the first L characters of the text are searched.
        {"KIN", "ABCDEFGHIJKLMNOPQRSKIN", SurnameLength, false},
        {"KIN", "ABCDEFGHIJKLMNOPQKIN", SurnameLength, true},
    });
}

TEST(MatchPattern, PatternsOfPrefixesAloneTestForBlankFields) {
    // The c_str() pointers below come from temporaries that last until the expectAll call ends; a
    // table stored in a variable first would hold dangling pointers.
    const std::string eighteenBlanks(18, ' ');
    expectAll({
        {"#", "SMITH", SurnameLength, true},
        {"#", "", SurnameLength, false},
        {"#", "                   X", SurnameLength, true},
        {"=", "", SurnameLength, true},
        {"=", "SMITH", SurnameLength, false},
        {"=", (eighteenBlanks + "XY").c_str(), SurnameLength, true},
        {"=", (eighteenBlanks + " X").c_str(), SurnameLength, true},
        {"=", "                 X", SurnameLength, false},
        {"", "", PlaceLength, true},
        {"", "Bristol", PlaceLength, false},
        {"=", "", PlaceLength, true},
        {"#", "Bristol", PlaceLength, true},
    });
}

// One prefix character leaves 18 of 20 compared, so an X in position 19 goes unseen and one in
// position 18 breaks the match. Three prefixes leave 16; there "#" turns the difference at
// position 16 into true.
TEST(MatchPattern, ExactModeComparesLMinusPCharactersSoTheFieldsLastOnesAreFree) {
    expectAll({
        {"=SMITH", "SMITH             XY", SurnameLength, true},
        {"=SMITH", "SMITH            X", SurnameLength, false},
        {"#^=SMITH", "SMITH          X", SurnameLength, true},
        {"#^=SMITH", "SMITH           X", SurnameLength, false},
        {"=JOHN", "JOHN", GivenLength, true},
        {"=JOHN", "JOHN HENRY", GivenLength, false},
    });
}

// The pattern is tried as written and also with its first letter lowered. The text is not folded,
// so "^son" misses JOHNSON.
TEST(MatchPattern, CaseRetryLowersTheFirstLetter) {
    expectAll({
        {"^Son", "Johnson", SurnameLength, true},
        {"Son", "Johnson", SurnameLength, false},
        {"^Son", "Sonning", SurnameLength, true},
        {"^son", "JOHNSON", SurnameLength, false},
        // Case retry has no effect in exact mode.
        {"^=Smith", "smith", SurnameLength, false},
    });
}

TEST(MatchPattern, ThirtyCharactersWithoutABlankEndAfterTheTwentieth) {
    const char* pattern = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
    expectAll({
        {pattern, "ABCDEFGHIJKLMNOPQRST", GivenLength, true},
        {pattern, "xxABCDEFGHIJKLMNOPQRSTxx", GivenLength, true},
        {pattern, "ABCDEFGHIJKLMNOPQRSxxx", GivenLength, false},
    });
}

// The text is searched for the code's capital initial, so "~smith" finds SMITH but not smith. One
// "^" also accepts the lower-case initial, and a second adds prefix mode, which lets Goldsmithson
// match from its inner s.
TEST(MatchPattern, SoundAlikeWithCaseRetryAndPrefixMode) {
    expectAll({
        {"~SMITH", "SMYTHE", SurnameLength, true},
        {"~SMITH", "SCHMIDT", SurnameLength, true},
        {"~SMITH", "JOHN SMYTHE", GivenLength, true},
        {"~SMITH", "SMITHSON", SurnameLength, false},
        {"^^~SMITH", "SMITHSON", SurnameLength, true},
        {"^^~SMITH", "Goldsmithson", SurnameLength, true},
        {"~SMITH", "Goldsmith", SurnameLength, false},
        {"^~SMITH", "Goldsmith", SurnameLength, true},
        {"~smith", "SMITH", SurnameLength, true},
        {"~smith", "smith", SurnameLength, false},
        {"#~SMITH", "SMYTHE", SurnameLength, false},
        {"#~SMITH", "JONES", SurnameLength, true},
        // "~" takes precedence over "=".
        {"=~SMITH", "SMYTHE", SurnameLength, true},
        {"~VAN DYKE", "VINE", SurnameLength, true},
        {"~VAN DYKE", "VAUGHAN", SurnameLength, false},
        {"~Lee", "LOWE", SurnameLength, true},
        {"~Lee", "LEWIS", SurnameLength, false},
    });
}

// SAMUEL gives S540 and fails, so the search must go on to the S of SMITH. An L in position 30 of
// 30 is not tried as a start, while one in position 29 is.
TEST(MatchPattern, SoundAlikeLooksAtEveryOccurrenceOfTheInitialButNotTheLastPosition) {
    const std::string twentyNine(29, 'X');
    expectAll({
        {"~SMITH", "SAMUEL SMITH", GivenLength, true},
        {"~LEE", "ALL", GivenLength, true},
        {"~L", (twentyNine + "L").c_str(), GivenLength, false},
        {"~L", (std::string(28, 'X') + "L").c_str(), GivenLength, true},
    });
}

} // namespace
