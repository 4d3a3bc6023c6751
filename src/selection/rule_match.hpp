#pragma once

#include "database/database.hpp"
#include "database/pass_records.hpp"
#include "database/record_views.hpp"
#include "selection/pattern_match.hpp"
#include "selection/remembering_matcher.hpp"
#include "selection/shared_answers.hpp"
#include "selection/selection_rule.hpp"

#include <array>
#include <cstdint>
#include <utility>

namespace selection {

// What a candidate's NAME record's own links tell the status codes, read once for all the rules
// tried on it: whether it links to a marriage, to one that can be read, to a first child and to
// an address of its own.
using StatusFacts = std::uint8_t;
namespace status_fact {
inline constexpr StatusFacts Married = 1;
inline constexpr StatusFacts MarriageToRead = 2;
inline constexpr StatusFacts HasChild = 4;
inline constexpr StatusFacts OwnAddress = 8;
inline constexpr std::size_t Combinations = 16;
} // namespace status_fact

inline StatusFacts statusFactsOf(const database::NameView& person) {
    using namespace status_fact;
    const std::int16_t m = person.marriageRec();
    return static_cast<StatusFacts>((m != 0 ? Married : 0) | (m > 0 ? MarriageToRead : 0) |
                                    (person.firstChildId() != 0 ? HasChild : 0) |
                                    (person.addressRec() != 0 ? OwnAddress : 0));
}

// One rule made ready for a pass over many candidates: its patterns are read once, and the
// answers of its name patterns kept where that pays. Every condition in use must hold; MISC
// and ADDRESS records are read only for the conditions in use.
class RuleTest {
  public:
    explicit RuleTest(const SelectionRule& rule);

    // The ID range is tested before anything is read.
    bool acceptsId(std::int16_t id) const { return (lowId_ <= id) & (id <= highId_); }
    // Every condition, the ID range included, for candidate `id`, whose NAME record is `person`
    // and whose status facts are `facts`; the NAME buffer is not read again. What the record's own
    // fields decide is tested here, where the pass asks, so that only the conditions that read
    // other records or match texts cost a call.
    bool holdsFor(const database::PassRecords& records, std::int16_t id,
                  const database::NameView& person, StatusFacts facts) {
        if (usesOwnFields_ && !ownFieldsHold(id, person)) {
            return false;
        }
        if (usesStatus_) {
            const auto answer = statusByFacts_[facts];
            if (answer == StatusAnswer::Fails ||
                (answer == StatusAnswer::ReadsMarriageEnd &&
                 records.marriage(person.marriageRec()).hasEnded()) ||
                (answer == StatusAnswer::ReadsOn && !statusReadHolds(records, person))) {
                return false;
            }
        }
        if (usesPlaces_ &&
            !(person.placesRec() > 0 ? placesHold(records, person) : blankPlacesHold_)) {
            return false;
        }
        if (usesSurname_ && !surnameMatches(person.surname())) {
            return false;
        }
        return !usesGiven_ || given_.matches(person.given());
    }
    // Has the surname answered from `shared`, with the other rules' surnames kept there, where
    // its answers are remembered; `shared` must outlast the test.
    void shareSurname(SharedAnswers& shared) {
        if (usesSurname_) {
            surnameBit_ = shared.keep(std::move(surname_));
            sharedSurname_ = surnameBit_ >= 0 ? &shared : nullptr;
        }
    }
    // What testing the rule costs, lowest first: the NAME record's own numbers and dates, then
    // the status codes and places, which read MISC and ADDRESS records, then the names, which
    // are matched as text. A pass weighs it against how often the rule holds.
    int cost() const;

  private:
    bool surnameMatches(std::string_view surname) {
        return sharedSurname_ != nullptr ? sharedSurname_->matches(surnameBit_, surname)
                                         : surname_.matches(surname);
    }
    bool uses(std::int16_t fieldBit) const { return (rule_.fieldMask & fieldBit) != 0; }
    // Year and month-and-day are separate bounds, not one chronological range. The bounds are
    // compared without a branch each: whether a candidate's dates fall inside no predictor can
    // guess.
    struct DateBounds {
        database::DateValue low;
        database::DateValue high;
        bool hold(database::DateValue date) const {
            return (low.year <= date.year) & (date.year <= high.year) &
                   (low.monthDay <= date.monthDay) & (date.monthDay <= high.monthDay);
        }
    };
    // A field not in use has bounds every value lies within, and a sex that every record has.
    bool ownFieldsHold(std::int16_t id, const database::NameView& person) const {
        const bool inRange = acceptsId(id);
        const bool sexHolds = (person.sex() | anySex_) == sex_;
        const bool birthHolds = birthBounds_.hold(person.birthDate());
        const bool deathHolds = deathBounds_.hold(person.deathDate());
        return inRange & sexHolds & birthHolds & deathHolds;
    }
    // What the status codes come to for each combination of status facts: the links rule
    // codes out before the marriage or an address is read, the individual's own address being
    // the one there is and, without it, only a marriage giving one.
    // Married "C" alone left to read is the latest marriage's end, read here; anything else
    // left reads on in statusReadHolds.
    enum class StatusAnswer : std::uint8_t { Holds, Fails, ReadsMarriageEnd, ReadsOn };
    static StatusAnswer statusAnswerFor(std::int16_t codes, StatusFacts facts);
    // The status codes not ruled out, from the marriage and the addresses.
    bool statusReadHolds(const database::PassRecords& records,
                         const database::NameView& person) const;
    // For an individual with a record of places; without one, both places are blank and the
    // answer is the one kept.
    bool placesHold(const database::PassRecords& records, const database::NameView& person) const;
    bool placesMatch(std::string_view birthPlace, std::string_view deathPlace) const;

    SelectionRule rule_;
    std::int16_t lowId_;
    std::int16_t highId_;
    std::array<StatusAnswer, status_fact::Combinations> statusByFacts_{};
    DateBounds birthBounds_;
    DateBounds deathBounds_;
    char sex_;
    char anySex_;
    bool usesOwnFields_;
    bool usesStatus_;
    bool usesPlaces_;
    bool blankPlacesHold_;
    bool usesSurname_;
    bool usesGiven_;
    RememberingMatcher surname_;
    SharedAnswers* sharedSurname_ = nullptr;
    int surnameBit_ = -1;
    RememberingMatcher given_;
    PatternMatcher birthPlace_;
    PatternMatcher deathPlace_;
};

// Whether individual `id` satisfies `rule`. Reads the candidate's NAME record (unless the ID is
// outside a range in use), so the NAME buffer holds the candidate afterwards.
bool ruleMatches(database::Database& db, const SelectionRule& rule, std::int16_t id);

} // namespace selection
