#pragma once

#include "database/date_value.hpp"
#include "dbkit/boxed.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbkit {

using database::DateValue;

// One residence; the fields of both ADDRESS layouts are kept, and each layout writes its own.
struct Address {
    DateValue from;
    DateValue to;
    std::int16_t phoneArea = 0; // short layout
    std::int16_t phoneExchange = 0;
    std::int16_t phoneLine = 0;
    std::string phone; // wide layout
    std::string street1;
    std::string street2;
    std::string city;
    std::string state;
    std::string postalCode; // the ZIP code in the short layout
    std::string country;    // wide layout only
};

struct Person {
    std::string surname;
    std::string given;
    char sex = 'M';
    DateValue birth;
    DateValue death;
    std::uint8_t qualifierFlags = 0;
    std::uint8_t nameFlags = 0;
    std::int16_t fatherId = 0;
    std::int16_t motherId = 0;
    std::string birthPlace;
    std::string deathPlace;
    std::string occupation;
    // One 38-character piece per entry, chained in this order.
    std::vector<std::string> comments;
    Boxed<Address> address;
    // This person's children in the order of the chain, and marriage numbers (from 1) earliest
    // first. Left empty, children follow in ID order and marriages in the order they were
    // added; an entry that does not name this person as parent or partner is passed over, and
    // any child or marriage missing from a list follows the listed ones in the default order.
    std::vector<std::int16_t> childOrder;
    std::vector<int> marriageOrder;
};

struct Marriage {
    std::int16_t partner1Id = 0;
    std::int16_t partner2Id = 0;
    DateValue date;
    DateValue endDate;
    std::string place;
    Boxed<Address> address;
    std::vector<std::string> comments;
};

// A family database in memory. Person n has ID n. Each parent's children are chained in ID
// order and each person's marriages latest first, the latest being the one added last, unless
// the person gives an order of their own.
struct Family {
    std::vector<Person> people;
    std::vector<Marriage> marriages;
};

// Builds a Family and hands out the IDs and marriage numbers (from 1) as it goes.
class FamilyBuilder {
  public:
    std::int16_t add(Person person);
    std::int16_t add(std::string surname, std::string given, char sex);
    Person& person(std::int16_t id) { return family_.people.at(static_cast<std::size_t>(id - 1)); }
    void setParents(std::int16_t child, std::int16_t father, std::int16_t mother);
    int marry(Marriage marriage);
    int marry(std::int16_t partner1, std::int16_t partner2, DateValue date = {});
    Marriage& marriage(int number) {
        return family_.marriages.at(static_cast<std::size_t>(number - 1));
    }
    const Family& family() const { return family_; }

  private:
    Family family_;
};

// The 38-character pieces a comment is stored in, in order.
std::vector<std::string> commentPieces(std::string_view text);

} // namespace dbkit
