#pragma once

#include "dbkit/family.hpp"

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// As many individuals as a NAME file can number.
inline constexpr int SelectionFamilyPeople = 32767;

namespace selection_words {
// Surnames in families that sound alike, as the sound-alike rules meet them in real files,
// and others that sound like none of them.
inline constexpr std::string_view Surnames[] = {
    "SMITH",    "SMYTHE",    "SMITHSON",  "SCHMIDT",  "SMIDT",    "GOLDSMITH", "JOHNSON",
    "JOHNSTON", "JONSON",    "JOHNSTONE", "THOMPSON", "THOMSON",  "TOMSON",    "THOMAS",
    "MEYER",    "MAYER",     "MEIER",     "MYERS",    "CLARK",    "CLARKE",    "CLERK",
    "REID",     "REED",      "READ",      "BAKER",    "BECKER",   "FISHER",    "FISCHER",
    "MILLER",   "MILLAR",    "M\x81LLER", "STEWART",  "STUART",   "ABBOTT",    "BARKER",
    "CALDWELL", "DUNMORE",   "ELLISON",   "FARRANT",  "GODWIN",   "HALLORAN",  "IRVING",
    "JESSOP",   "KENDRICK",  "LANGLEY",   "MARLOWE",  "NORCROSS", "OAKLEY",    "PRENTICE",
    "QUAYLE",   "RADCLIFFE", "SOMERS",    "THORNTON", "VICKERS",  "WHITLOCK",  "YARDLEY"};
inline constexpr std::string_view MaleGiven[] = {
    "John",   "William", "Thomas",  "James",   "George", "Henry",  "Robert", "Edward",
    "Samuel", "Joseph",  "Charles", "Richard", "Walter", "Arthur", "Albert", "Frederick"};
inline constexpr std::string_view FemaleGiven[] = {
    "Mary",  "Elizabeth", "Sarah",  "Ann",   "Jane",     "Margaret", "Emma",      "Alice",
    "Ellen", "Hannah",    "Martha", "Susan", "Caroline", "Harriet",  "Charlotte", "Louisa"};
inline constexpr std::string_view Places[] = {
    "Ashby de la Zouch", "Bridgwater",    "Bristol",  "Carlisle",  "Dorchester", "Evesham",
    "Falmouth",          "Gloucester",    "Halifax",  "Ipswich",   "Kendal",     "Launceston",
    "Market Rasen",      "Northallerton", "Oswestry", "Pontefract"};
inline constexpr std::string_view Streets[] = {"Church Lane",  "Mill Street", "High Street",
                                               "Station Road", "Bridge End",  "Market Place"};
} // namespace selection_words

// Grows a family generation by generation from sixty founding couples: every couple has up to
// four children, three in four of them marry someone from outside the family, and one in ten
// of those marries again after the first marriage ended. A quarter of the people have birth
// and death places, a fifth an address of their own (some of them ended) and half the couples
// a couple address, which keeps the MISC and ADDRESS files inside their item numbers. The same
// family every run.
class SelectionFamilyGrower {
  public:
    explicit SelectionFamilyGrower(int people) : target_(people) {}

    dbkit::Family grow() {
        using namespace selection_words;
        for (int i = 0; i < FoundingCouples && room(2); ++i) {
            const auto husband = addPerson('M', pick(Surnames), 0);
            marry(husband, addPerson('F', pick(Surnames), 0), 0);
        }
        for (std::size_t next = 0; next < couples_.size() && room(1); ++next) {
            const Couple couple = couples_[next];
            addChildren(couple);
        }
        // Too few couples for the last people: they stand alone.
        while (room(1)) {
            addPerson(oneIn(2) ? 'M' : 'F', pick(Surnames), 8);
        }
        return builder_.family();
    }

  private:
    static constexpr int FoundingCouples = 60;

    struct Couple {
        std::int16_t husband;
        std::int16_t wife;
        int generation;
    };

    bool room(int people) const {
        return static_cast<int>(builder_.family().people.size()) + people <= target_;
    }
    bool oneIn(unsigned n) { return random_() % n == 0; }
    int upTo(unsigned n) { return static_cast<int>(random_() % n); }
    std::string_view pick(std::span<const std::string_view> words) {
        return words[random_() % words.size()];
    }
    static int yearOf(int generation) { return 1660 + 28 * generation; }
    database::DateValue dateIn(int year) {
        // One date in eight is recorded without month and day.
        if (oneIn(8)) {
            return {static_cast<std::int16_t>(year), 0};
        }
        return {static_cast<std::int16_t>(year),
                static_cast<std::int16_t>((1 + upTo(12)) * 100 + 1 + upTo(28))};
    }

    dbkit::Address addressFrom(int year) {
        dbkit::Address address;
        address.from = dateIn(year);
        if (oneIn(3)) {
            address.to = dateIn(year + 5 + upTo(20));
        }
        address.street1 =
            std::to_string(1 + upTo(120)) + " " + std::string(pick(selection_words::Streets));
        address.city = pick(selection_words::Places);
        address.postalCode = "WX" + std::to_string(1 + upTo(40));
        address.country = "England";
        return address;
    }

    std::int16_t addPerson(char sex, std::string_view surname, int generation) {
        using namespace selection_words;
        dbkit::Person person;
        person.surname = surname;
        person.given = pick(sex == 'M' ? MaleGiven : FemaleGiven);
        if (oneIn(3)) {
            person.given += " " + std::string(pick(sex == 'M' ? MaleGiven : FemaleGiven));
        }
        person.sex = sex;
        const int born = yearOf(generation) + upTo(12);
        person.birth = dateIn(born);
        const int died = born + 30 + upTo(60);
        if (died < 2020) {
            person.death = dateIn(died);
        }
        if (oneIn(4)) {
            person.birthPlace = pick(Places);
            if (!person.death.isEmpty() && oneIn(2)) {
                person.deathPlace = pick(Places);
            }
        }
        if (oneIn(5)) {
            person.address = addressFrom(born + 20);
        }
        return builder_.add(std::move(person));
    }

    void marry(std::int16_t husband, std::int16_t wife, int generation) {
        dbkit::Marriage marriage;
        marriage.partner1Id = husband;
        marriage.partner2Id = wife;
        marriage.date = dateIn(yearOf(generation) + 22 + upTo(8));
        if (oneIn(2)) {
            marriage.address = addressFrom(marriage.date.year);
        }
        builder_.marry(std::move(marriage));
        couples_.push_back({husband, wife, generation});
    }

    void addChildren(const Couple& couple) {
        using namespace selection_words;
        const int children = upTo(5);
        const int generation = couple.generation + 1;
        for (int c = 0; c < children && room(1); ++c) {
            const char sex = oneIn(2) ? 'M' : 'F';
            const std::string surname = builder_.person(couple.husband).surname;
            const auto child = addPerson(sex, surname, generation);
            builder_.setParents(child, couple.husband, couple.wife);
            if (oneIn(4) || !room(1)) {
                continue;
            }
            const auto spouse = addPerson(sex == 'M' ? 'F' : 'M', pick(Surnames), generation);
            const auto husband = sex == 'M' ? child : spouse;
            marry(husband, sex == 'M' ? spouse : child, generation);
            if (oneIn(10) && room(1)) {
                builder_.marriage(static_cast<int>(builder_.family().marriages.size())).endDate =
                    dateIn(yearOf(generation) + 35);
                marry(husband, addPerson('F', pick(Surnames), generation), generation);
            }
        }
    }

    int target_;
    std::mt19937 random_{1851};
    dbkit::FamilyBuilder builder_;
    std::vector<Couple> couples_;
};

} // namespace bench
