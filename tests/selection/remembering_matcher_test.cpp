#include "selection/pattern_match.hpp"
#include "selection/remembering_matcher.hpp"
#include "selection/shared_answers.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int SurnameLength = 20;
constexpr int GivenLength = 30;

// Every answer, first met or remembered, is the pattern's own; texts that share their first
// words, differ only in length, or are met again after others took their slot are told apart.
TEST(RememberingMatcher, AnswersAsThePatternDoesForTextsMetAgain) {
    std::vector<std::string> texts;
    for (const char* surname :
         {"SMITH", "SMYTHE", "SMITHSON", "JONES", "GOLDSMITH", "SMITHSONIANTWENTYCHR", ""}) {
        texts.emplace_back(surname);
        texts.push_back(std::string(surname).append(SurnameLength - texts.back().size(), ' '));
    }
    for (int i = 0; i < 600; ++i) {
        texts.push_back("SMITH" + std::to_string(i));
    }
    texts.emplace_back(40, 'S'); // longer than any field
    for (const auto* pattern : {"~SMITH", "^^~smi", "#~SMITH", "^smith", "=SMITH"}) {
        for (const int length : {SurnameLength, GivenLength}) {
            selection::RememberingMatcher remembering(pattern, length);
            const selection::PatternMatcher plain(pattern, length);
            for (int round = 0; round < 2; ++round) {
                for (const auto& text : texts) {
                    EXPECT_EQ(remembering.matches(text), plain.matches(text))
                        << pattern << " against \"" << text << "\"";
                }
            }
        }
    }
}

// Patterns kept together answer each in its own bit as each would alone, also for texts met
// before they were put together; only remembered patterns of one field are kept, no more than
// the bits, and a matcher not kept is left as it was.
TEST(RememberingMatcher, KeepsTheAnswersOfSeveralSoundAlikePatterns) {
    const std::vector<std::string> patterns = {"~SMITH", "^^~smi", "#~JONES", "~THOMAS"};
    const std::vector<std::string> texts = {"SMITH", "SMYTHE", "JONES", "THOMPSON", "", "SMITH"};
    selection::RememberingMatcher together(patterns.front(), SurnameLength);
    EXPECT_TRUE(together.matches("SMYTHE"));
    for (std::size_t n = 1; n < patterns.size(); ++n) {
        EXPECT_EQ(together.keep({patterns[n], SurnameLength}), static_cast<int>(n));
    }
    for (const auto& text : texts) {
        const auto answers = together.answersFor(text);
        for (std::size_t n = 0; n < patterns.size(); ++n) {
            EXPECT_EQ(((answers >> n) & 1) != 0,
                      selection::PatternMatcher(patterns[n], SurnameLength).matches(text))
                << patterns[n] << " against \"" << text << "\"";
        }
    }
    selection::RememberingMatcher exact("=SMITH", SurnameLength);
    EXPECT_EQ(together.keep(std::move(exact)), -1);
    EXPECT_TRUE(exact.matches("SMITH"));
    EXPECT_EQ(exact.keep({"~SMITH", SurnameLength}), -1);
    selection::RememberingMatcher given("~SMITH", GivenLength);
    EXPECT_EQ(together.keep(std::move(given)), -1);
    EXPECT_TRUE(given.matches("SMYTHE"));
    selection::RememberingMatcher full("~A", SurnameLength);
    int bit = 0;
    while (bit >= 0 && bit < selection::RememberingMatcher::MostPatterns) {
        bit = full.keep({"~B", SurnameLength});
    }
    EXPECT_EQ(bit, -1);
}

// A rule pass asks once a candidate: the answers looked up stand until the next candidate,
// and a matcher not remembered takes no bit.
TEST(SharedAnswers, LooksUpOnceACandidate) {
    selection::SharedAnswers shared;
    EXPECT_EQ(shared.keep({"=SMITH", SurnameLength}), -1);
    EXPECT_EQ(shared.keep({"~SMITH", SurnameLength}), 0);
    EXPECT_EQ(shared.keep({"~JONES", SurnameLength}), 1);
    shared.nextCandidate();
    EXPECT_TRUE(shared.matches(0, "SMYTHE"));
    EXPECT_FALSE(shared.matches(1, "SMYTHE"));
    EXPECT_FALSE(shared.matches(1, "JONES"));
    shared.nextCandidate();
    EXPECT_TRUE(shared.matches(1, "JONES"));
    EXPECT_FALSE(shared.matches(0, "JONES"));
}

} // namespace
