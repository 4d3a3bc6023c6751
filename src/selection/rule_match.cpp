#include "selection/rule_match.hpp"

#include "database/address_file.hpp"
#include "database/misc_file.hpp"
#include "database/name_file.hpp"

#include <limits>

namespace selection {
namespace {

namespace layout = database::name_layout::individual;

constexpr int PlaceLength = database::misc_layout::places::PlaceWidth;

bool has(std::int16_t codes, std::int16_t bit) {
    return (codes & bit) != 0;
}

// Whether the address where the individual lives now, as latestResidenceItem chooses it, has
// not ended. No address to choose is no current residence.
bool latestResidenceGoesOn(const database::PassRecords& records, std::int16_t ownItem,
                           std::int16_t coupleItem) {
    const auto item = database::latestResidenceAmong(
        [&records](std::int16_t n) { return records.addressHead(n); }, ownItem, coupleItem);
    return item > 0 &&
           database::AddressView(records.addressHead(item), records.database().addressLayout())
               .isCurrent();
}

} // namespace

RuleTest::RuleTest(const SelectionRule& rule)
    : rule_(rule), usesOwnFields_(uses(field::IdRange) || uses(field::Sex) ||
                                  uses(field::BirthDates) || uses(field::DeathDates)),
      usesStatus_(uses(field::StatusCodes)),
      usesPlaces_(uses(field::BirthPlace) || uses(field::DeathPlace)),
      usesSurname_(uses(field::Surname)), usesGiven_(uses(field::Given)),
      surname_(rule.surname.view(), layout::SurnameWidth),
      given_(rule.given.view(), layout::GivenWidth), birthPlace_(rule.bplace.view(), PlaceLength),
      deathPlace_(rule.dplace.view(), PlaceLength) {
    const bool ranged = uses(field::IdRange);
    lowId_ = ranged ? rule.lowid : std::numeric_limits<std::int16_t>::min();
    highId_ = ranged ? rule.hiid : std::numeric_limits<std::int16_t>::max();
    blankPlacesHold_ = placesMatch({}, {});
    constexpr auto lowest = std::numeric_limits<std::int16_t>::min();
    constexpr auto highest = std::numeric_limits<std::int16_t>::max();
    constexpr DateBounds everyDate{{lowest, lowest}, {highest, highest}};
    birthBounds_ = uses(field::BirthDates) ? DateBounds{rule.lowbirth, rule.hibirth} : everyDate;
    deathBounds_ = uses(field::DeathDates) ? DateBounds{rule.lowdeath, rule.hideath} : everyDate;
    // Or-ing every bit into both sides makes any sex compare equal.
    anySex_ = uses(field::Sex) ? '\0' : static_cast<char>(0xFF);
    sex_ = static_cast<char>(rule.sex[0] | anySex_);
    for (std::size_t facts = 0; facts < statusByFacts_.size(); ++facts) {
        statusByFacts_[facts] = statusAnswerFor(rule.statusCodes, static_cast<StatusFacts>(facts));
    }
}

RuleTest::StatusAnswer RuleTest::statusAnswerFor(std::int16_t codes, StatusFacts facts) {
    using namespace status;
    const bool married = (facts & status_fact::Married) != 0;
    const bool ownAddress = (facts & status_fact::OwnAddress) != 0;
    const bool marriageToRead = (facts & status_fact::MarriageToRead) != 0;
    int ruledOut = married ? MarriedNo : MarriedYes | MarriedCurrent;
    ruledOut |= (facts & status_fact::HasChild) != 0 ? ChildrenNo : ChildrenYes;
    int toRead = married ? MarriedCurrent : 0;
    if (ownAddress) {
        ruledOut |= ResidenceNo;
        toRead |= ResidenceCurrent;
    } else if (marriageToRead) {
        toRead |= ResidenceYes | ResidenceNo | ResidenceCurrent;
    } else {
        ruledOut |= ResidenceYes | ResidenceCurrent;
    }
    if ((codes & ruledOut) != 0) {
        return StatusAnswer::Fails;
    }
    const int left = codes & toRead;
    if (left == 0) {
        return StatusAnswer::Holds;
    }
    return left == MarriedCurrent ? StatusAnswer::ReadsMarriageEnd : StatusAnswer::ReadsOn;
}

int RuleTest::cost() const {
    if (uses(field::Surname) || uses(field::Given)) {
        return 2;
    }
    return uses(field::StatusCodes) || uses(field::BirthPlace) || uses(field::DeathPlace) ? 1 : 0;
}

// Married "C" is married with the latest marriage not ended; residence "C" is an address known
// whose latest one has not ended. Residence "Y" and "N" look only at whether the individual or
// the latest marriage links to an address.
bool RuleTest::statusReadHolds(const database::PassRecords& records,
                               const database::NameView& person) const {
    using namespace status;
    const auto codes = rule_.statusCodes;
    const std::int16_t m = person.marriageRec();
    const std::int16_t own = person.addressRec();
    if (has(codes, MarriedCurrent) && records.marriage(m).hasEnded()) {
        return false;
    }
    const bool residenceCurrent = has(codes, ResidenceCurrent);
    const bool residenceYes = has(codes, ResidenceYes);
    const bool residenceNo = has(codes, ResidenceNo);
    if (!residenceYes && !residenceNo && !residenceCurrent) {
        return true;
    }
    // The couple address is read once, for whether there is an address and which is the latest.
    const bool needsCouple = m > 0 && (own == 0 || residenceCurrent);
    const std::int16_t couple = needsCouple ? records.marriage(m).addressRec() : 0;
    const std::int16_t a = own != 0 ? own : couple;
    if (((residenceYes || residenceCurrent) && a == 0) || (residenceNo && a != 0)) {
        return false;
    }
    if (!residenceCurrent) {
        return true;
    }
    return latestResidenceGoesOn(records, own, couple);
}

// Read in place, as the NAME record is; a MISC file not open holds no record of places, and
// both places are then blank.
bool RuleTest::placesHold(const database::PassRecords& records,
                          const database::NameView& person) const {
    const auto places = records.places(person.placesRec());
    return placesMatch(places.place1(), places.place2());
}

bool RuleTest::placesMatch(std::string_view birthPlace, std::string_view deathPlace) const {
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
    const auto person = database::readNameRecord(db, id);
    return test.holdsFor(database::PassRecords(db), id, person, statusFactsOf(person));
}

} // namespace selection
