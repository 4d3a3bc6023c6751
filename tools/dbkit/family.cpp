/*
 * Builds the two vectors of a Family by appending, and cuts comment text to stored width. An ID or
 * marriage number is the vector's size just after the append, so it stays good as more are added.
 */
#include "dbkit/family.hpp"

#include "database/misc_layout.hpp"

#include <utility>

namespace dbkit {

std::int16_t FamilyBuilder::add(Person person) {
    family_.people.push_back(std::move(person));
    return static_cast<std::int16_t>(family_.people.size());
}

std::int16_t FamilyBuilder::add(std::string surname, std::string given, char sex) {
    Person person;
    person.surname = std::move(surname);
    person.given = std::move(given);
    person.sex = sex;
    return add(std::move(person));
}

// The child must already be added, or person() throws std::out_of_range; the parents' IDs are
// stored unchecked.
void FamilyBuilder::setParents(std::int16_t child, std::int16_t father, std::int16_t mother) {
    person(child).fatherId = father;
    person(child).motherId = mother;
}

int FamilyBuilder::marry(Marriage marriage) {
    family_.marriages.push_back(std::move(marriage));
    return static_cast<int>(family_.marriages.size());
}

int FamilyBuilder::marry(std::int16_t partner1, std::int16_t partner2, DateValue date) {
    Marriage marriage;
    marriage.partner1Id = partner1;
    marriage.partner2Id = partner2;
    marriage.date = date;
    return marry(std::move(marriage));
}

std::vector<std::string> commentPieces(std::string_view text) {
    constexpr std::size_t Width = database::misc_layout::comment::CommentWidth;
    std::vector<std::string> pieces;
    // The last piece may be shorter: 80 characters at width 38 give 38, 38 and 4. Empty text gives
    // no pieces.
    for (std::size_t at = 0; at < text.size(); at += Width) {
        pieces.emplace_back(text.substr(at, Width));
    }
    return pieces;
}

} // namespace dbkit
