#pragma once

#include "database/database.hpp"
#include "database/pass_records.hpp"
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
    // NAME buffer is not read again. What the record's own fields decide is tested here, where
    // the pass asks, so that only the conditions that read other records or match texts cost
    // a call.
    bool holdsFor(const database::PassRecords& records, const database::NameView& person) {
        if (!ownFieldsHold(person)) {
            return false;
        }
        if (usesStatus_ && ((rule_.statusCodes & statusRuledOut(person)) != 0 ||
                            !statusReadHolds(records, person))) {
            return false;
        }
        if (usesPlaces_ && !placesHold(records, person)) {
            return false;
        }
        if (usesSurname_ && !surname_.matches(person.surname())) {
            return false;
        }
        return !usesGiven_ || given_.matches(person.given());
    }
    // What testing the rule costs, lowest first: the NAME record's own numbers and dates, then
    // the status codes and places, which read MISC and ADDRESS records, then the names, which
    // are matched as text. A pass weighs it against how often the rule holds.
    int cost() const;

  private:
    bool uses(std::int16_t fieldBit) const { return (rule_.fieldMask & fieldBit) != 0; }
    // Year and month-and-day are separate bounds, not one chronological range.
    static bool within(database::DateValue date, database::DateValue low,
                       database::DateValue high) {
        return low.year <= date.year && date.year <= high.year && low.monthDay <= date.monthDay &&
               date.monthDay <= high.monthDay;
    }
    bool ownFieldsHold(const database::NameView& person) const {
        return (!usesSex_ || person.sex() == rule_.sex[0]) &&
               (!usesBirthDates_ || within(person.birthDate(), rule_.lowbirth, rule_.hibirth)) &&
               (!usesDeathDates_ || within(person.deathDate(), rule_.lowdeath, rule_.hideath));
    }
    // The status codes that the NAME record's own links rule out, before the marriage or an
    // address is read: the individual's own address is the one there is, and without it only
    // a marriage can give one.
    static int statusRuledOut(const database::NameView& person) {
        using namespace status;
        const std::int16_t m = person.marriageRec();
        const std::int16_t own = person.addressRec();
        int ruledOut = m == 0 ? MarriedYes | MarriedCurrent : MarriedNo;
        ruledOut |= person.firstChildId() == 0 ? ChildrenYes : ChildrenNo;
        if (own != 0) {
            ruledOut |= ResidenceNo;
        } else if (m <= 0) {
            ruledOut |= ResidenceYes | ResidenceCurrent;
        }
        return ruledOut;
    }
    // The status codes not ruled out, from the marriage and the addresses.
    bool statusReadHolds(const database::PassRecords& records,
                         const database::NameView& person) const;
    bool placesHold(const database::PassRecords& records, const database::NameView& person) const;

    SelectionRule rule_;
    bool usesSex_;
    bool usesBirthDates_;
    bool usesDeathDates_;
    bool usesStatus_;
    bool usesPlaces_;
    bool usesSurname_;
    bool usesGiven_;
    RememberingMatcher surname_;
    RememberingMatcher given_;
    PatternMatcher birthPlace_;
    PatternMatcher deathPlace_;
};

// Whether individual `id` satisfies `rule`. Reads the candidate's NAME record (unless the ID is
// outside a range in use), so the NAME buffer holds the candidate afterwards.
bool ruleMatches(database::Database& db, const SelectionRule& rule, std::int16_t id);

} // namespace selection
