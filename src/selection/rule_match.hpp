#pragma once

#include "database/database.hpp"
#include "database/record_views.hpp"
#include "selection/pattern_match.hpp"
#include "selection/remembering_matcher.hpp"
#include "selection/selection_rule.hpp"

#include <cstdint>

namespace selection {

// One rule made ready for a pass over many candidates: its patterns are read once, and the
// answers of its name patterns kept where that pays. Every condition in use must hold; MISC
// and ADDRESS records are read only for the conditions in use.
class RuleTest {
  public:
    explicit RuleTest(const SelectionRule& rule);

    // The ID range is tested before anything is read.
    bool acceptsId(std::int16_t id) const {
        return !uses(field::IdRange) || (rule_.lowid <= id && id <= rule_.hiid);
    }
    // The conditions after the ID range, for the candidate whose NAME record is `person`; the
    // NAME buffer is not read again.
    bool holdsFor(database::Database& db, const database::NameView& person);
    bool uses(std::int16_t fieldBit) const { return (rule_.fieldMask & fieldBit) != 0; }
    // What testing the rule costs, lowest first: the NAME record's own numbers and dates, then
    // the status codes and places, which read MISC and ADDRESS records, then the names, which
    // are matched as text. A pass weighs it against how often the rule holds.
    int cost() const;

  private:
    bool statusHolds(database::Database& db, const database::NameView& person) const;
    bool placesHold(database::Database& db, const database::NameView& person) const;

    SelectionRule rule_;
    RememberingMatcher surname_;
    RememberingMatcher given_;
    PatternMatcher birthPlace_;
    PatternMatcher deathPlace_;
};

// Whether individual `id` satisfies `rule`. Reads the candidate's NAME record (unless the ID is
// outside a range in use), so the NAME buffer holds the candidate afterwards.
bool ruleMatches(database::Database& db, const SelectionRule& rule, std::int16_t id);

} // namespace selection
