#include "selection/pattern_match.hpp"
#include "selection/remembering_matcher.hpp"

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

} // namespace
