#pragma once

#include "selection/remembering_matcher.hpp"

#include <optional>
#include <string_view>
#include <utility>

namespace selection {

// The remembered answers of several rules' patterns for one field, looked up once a candidate:
// the rules of a pass are tried on a candidate one after another, and those that test the
// same field of it each ask about the same text.
class SharedAnswers {
  public:
    // Takes `matcher`'s patterns in with those kept (its slots are freed): the bit of its first
    // pattern's answers, or -1, with `matcher` left as it was, when they cannot be kept.
    int keep(RememberingMatcher&& matcher) {
        if (remembered_) {
            return remembered_->keep(std::move(matcher));
        }
        if (!matcher.remembers()) {
            return -1;
        }
        remembered_.emplace(std::move(matcher));
        return 0;
    }
    // The answers are looked up again at the next question.
    void nextCandidate() { looked_ = false; }
    // Whether pattern `bit` matches `text`, the same text for every question about a candidate.
    bool matches(int bit, std::string_view text) {
        if (!looked_) {
            answers_ = remembered_->answersFor(text);
            looked_ = true;
        }
        return ((answers_ >> bit) & 1) != 0;
    }

  private:
    std::optional<RememberingMatcher> remembered_;
    RememberingMatcher::Answers answers_ = 0;
    bool looked_ = false;
};

} // namespace selection
