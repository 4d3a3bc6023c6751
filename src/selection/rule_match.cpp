#include "selection/rule_match.hpp"

#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"

namespace selection {
namespace {

using database::DateValue;
namespace layout = database::name_layout::individual;

constexpr int PlaceLength = database::misc_layout::places::PlaceWidth;

// Year and month-and-day are separate bounds, not one chronological range.
bool withinDates(DateValue date, DateValue low, DateValue high) {
    return low.year <= date.year && date.year <= high.year && low.monthDay <= date.monthDay &&
           date.monthDay <= high.monthDay;
}

bool has(std::int16_t codes, std::int16_t bit) {
    return (codes & bit) != 0;
}

// Whether the address where the individual lives now, as latestResidenceItem chooses it, has
// not ended. No address to choose is no current residence.
bool latestResidenceGoesOn(database::Database& db, std::int16_t ownItem, std::int16_t coupleItem) {
    const auto item = database::latestResidenceBetween(db, ownItem, coupleItem);
    return item > 0 &&
           database::AddressView(database::addressRecordOf(db, item), db.addressLayout())
               .isCurrent();
}

} // namespace

RuleTest::RuleTest(const SelectionRule& rule)
    : rule_(rule), surname_(rule.surname.view(), layout::SurnameWidth),
      given_(rule.given.view(), layout::GivenWidth), birthPlace_(rule.bplace.view(), PlaceLength),
      deathPlace_(rule.dplace.view(), PlaceLength) {}

int RuleTest::cost() const {
    if (uses(field::Surname) || uses(field::Given)) {
        return 2;
    }
    return uses(field::StatusCodes) || uses(field::BirthPlace) || uses(field::DeathPlace) ? 1 : 0;
}

bool RuleTest::holdsFor(database::Database& db, const database::NameView& person) {
    if (uses(field::Sex) && rule_.sex[0] != person.sex()) {
        return false;
    }
    if (uses(field::Surname) && !surname_.matches(person.surname())) {
        return false;
    }
    if (uses(field::Given) && !given_.matches(person.given())) {
        return false;
    }
    if (uses(field::BirthDates) &&
        !withinDates(person.birthDate(), rule_.lowbirth, rule_.hibirth)) {
        return false;
    }
    if (uses(field::DeathDates) &&
        !withinDates(person.deathDate(), rule_.lowdeath, rule_.hideath)) {
        return false;
    }
    if (uses(field::StatusCodes) && !statusHolds(db, person)) {
        return false;
    }
    return !(uses(field::BirthPlace) || uses(field::DeathPlace)) || placesHold(db, person);
}

// Married "C" is married with the latest marriage not ended; residence "C" is an address known
// whose latest one has not ended. Residence "Y" and "N" look only at whether the individual or
// the latest marriage links to an address.
bool RuleTest::statusHolds(database::Database& db, const database::NameView& person) const {
    const auto codes = rule_.statusCodes;
    const std::int16_t m = person.marriageRec();
    if ((has(codes, status::MarriedYes) || has(codes, status::MarriedCurrent)) && m == 0) {
        return false;
    }
    if (has(codes, status::MarriedNo) && m != 0) {
        return false;
    }
    // The NAME record's own links are tested before the marriage is read.
    const std::int16_t firstChild = person.firstChildId();
    if ((has(codes, status::ChildrenYes) && firstChild == 0) ||
        (has(codes, status::ChildrenNo) && firstChild != 0)) {
        return false;
    }
    if (has(codes, status::MarriedCurrent) && database::marriageViewOf(db, m).hasEnded()) {
        return false;
    }
    const bool residenceCurrent = has(codes, status::ResidenceCurrent);
    const bool residenceYes = has(codes, status::ResidenceYes);
    const bool residenceNo = has(codes, status::ResidenceNo);
    if (!residenceYes && !residenceNo && !residenceCurrent) {
        return true;
    }
    const std::int16_t own = person.addressRec();
    // The couple address is read once, for whether there is an address and which is the latest.
    const bool needsCouple = m > 0 && (own == 0 || residenceCurrent);
    const std::int16_t couple = needsCouple ? database::marriageViewOf(db, m).addressRec() : 0;
    const std::int16_t a = own != 0 ? own : couple;
    if (((residenceYes || residenceCurrent) && a == 0) || (residenceNo && a != 0)) {
        return false;
    }
    if (!residenceCurrent) {
        return true;
    }
    return latestResidenceGoesOn(db, own, couple);
}

// Read in place, as the NAME record is; a MISC file not open holds no record of places, and
// both places are then blank.
bool RuleTest::placesHold(database::Database& db, const database::NameView& person) const {
    std::string_view birthPlace;
    std::string_view deathPlace;
    if (const auto item = person.placesRec(); item > 0) {
        const database::PlacesView places(database::miscRecordOf(db, item));
        birthPlace = places.place1();
        deathPlace = places.place2();
    }
    if (uses(field::BirthPlace) && !birthPlace_.matches(birthPlace)) {
        return false;
    }
    return !uses(field::DeathPlace) || deathPlace_.matches(deathPlace);
}

bool ruleMatches(database::Database& db, const SelectionRule& rule, std::int16_t id) {
    RuleTest test(rule);
    if (!test.acceptsId(id)) {
        return false;
    }
    return test.holdsFor(db, database::readNameRecord(db, id));
}

} // namespace selection
