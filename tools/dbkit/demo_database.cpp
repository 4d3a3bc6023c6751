/*
 * Grows a made-up family from one fixed random sequence, encodes it as a set of database files and
 * saves them to a folder. Founding couples go into nextGeneration, and the couples it returns go
 * into its next call; comments and addresses are then laid over the finished people. Index and
 * work lists are derived last, from a copy of the family. Every draw moves the one shared random
 * state, so adding, dropping or reordering a draw changes what is drawn after it.
 */
#include "dbkit/demo_database.hpp"

#include "dbkit/database_writer.hpp"
#include "dbkit/demo_material.hpp"
#include "dbkit/session_defaults.hpp"
#include "dbkit/setup_table.hpp"
#include "platform/safe_save.hpp"
#include "session/session_block_file.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <utility>

namespace dbkit {
namespace {

// The same numbers on every machine and compiler, which the standard distributions do not
// promise.
class DemoRandom {
  public:
    // A linear congruential step in 32-bit unsigned arithmetic, where overflow wraps by
    // definition. The upper 16 bits are used because the low bits of such a sequence repeat
    // quickly. From the seed 1850 the first step gives 1393749995, whose upper half is 21266;
    // 21266 % 14 is 0, so the first founder is born in 1762 + 0. n must be above 0.
    int below(int n) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(n));
    }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

  private:
    std::uint32_t state_ = 1850;
};

using namespace demo_material;

constexpr int Generations = 8;
constexpr int FirstBirthYear = 1762;
constexpr int LastYear = 2024;
constexpr int MaxCouplesPerGeneration = 14;

// Here the sexes are fixed, while the Marriage record may name the wife first. The marriage field
// is the number that builder_.marry returned, and year is the year of the wedding, from which
// addChildren counts the births.
struct Couple {
    std::int16_t husband;
    std::int16_t wife;
    int marriage;
    int year;
};

// Month and day share one number: 12 March is 3 * 100 + 12 = 312. A day of 0 leaves month and
// year, and a monthDay of 0 the year alone.
DateValue dateOn(int year, int month, int day) {
    return {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month * 100 + day)};
}

// The cast matters for names with bytes above 127, such as \x81: where char is signed they are
// negative, and std::toupper is undefined for negative values other than EOF.
std::string upper(std::string_view text) {
    std::string result(text);
    for (auto& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

// Used once: run moves the result out. While the family grows it lives in builder_ and is reached
// through person(); from buildIndex on the methods read demo_.family instead. Ids count from 1, so
// vectors are indexed with id - 1.
class Generator {
  public:
    DemoDatabase run() {
        std::vector<Couple> couples = founders();
        for (int g = 2; g <= Generations; ++g) {
            couples = nextGeneration(couples, g);
        }
        addComments();
        addAddresses();
        // Changes made through builder_ after this line would not reach the result, so comments
        // and addresses come before it, and the index and work lists, which read demo_.family,
        // after it.
        demo_.family = builder_.family();
        demo_.index = buildIndex();
        demo_.work = buildWork();
        return std::move(demo_);
    }

  private:
    // Days end at 28, so the date exists in every month and stays valid when outlive later changes
    // only its year.
    DateValue randomDate(int year) {
        // Drawn one at a time: the order of a call's arguments is the compiler's to choose.
        const int day = 1 + random_.below(28);
        const int month = 1 + random_.below(12);
        return dateOn(year, month, day);
    }

    std::string givenName(char sex) {
        const auto& names = sex == 'M' ? MaleNames : FemaleNames;
        std::string given = random_.pick(names);
        if (random_.chance(25)) {
            given += ' ';
            given += random_.pick(names);
        }
        return given;
    }

    // Members of a founder's line are born at its home through generation 3, about half of them
    // still in generation 4, and in the new world after that. A line of -1, or one past the table,
    // has no home and gets a random old-world place. For deaths addPerson passes generation + 1,
    // so a member of generation 3 has an even chance of a new-world place of death.
    std::string placeFor(int generation, int line) {
        if (generation <= 3 || (generation == 4 && random_.chance(50))) {
            return line >= 0 && line < int(Lines.size()) ? Lines[std::size_t(line)].home
                                                         : random_.pick(OldWorldPlaces);
        }
        return random_.pick(NewWorldPlaces).place;
    }

    std::int16_t addPerson(std::string surname, char sex, int year, int generation, int line) {
        Person person;
        person.surname = std::move(surname);
        person.given = givenName(sex);
        person.sex = sex;
        person.birth = randomDate(year);
        if (generation == 1) {
            // The founders' records are old and partly guessed.
            person.birth.monthDay = 0;
            person.qualifierFlags = 0x10; // birth date uncertain
        } else if (generation == 2 && random_.chance(30)) {
            // Integer division drops the day and keeps the month: 312 / 100 * 100 is 300.
            person.birth.monthDay = static_cast<std::int16_t>(person.birth.monthDay / 100 * 100);
        }
        person.birthPlace = placeFor(generation, line);
        // Death comes 30 to 91 years after birth. A drawn year of 2024 or later is not recorded:
        // someone born in 1935 with a draw of 61 would die in 2026 and so has no death date.
        const int deathYear = year + 30 + random_.below(62);
        if (year < 1940 && deathYear < LastYear) {
            person.death = randomDate(deathYear);
            person.deathPlace = placeFor(generation + 1, line);
        }
        if (random_.chance(sex == 'M' ? 70 : 35)) {
            person.occupation = year < 1880 ? random_.pick(OldTrades) : random_.pick(NewTrades);
        }
        // The builder, demo_.generation and lineOf_ grow by one together; that keeps id - 1 the
        // right index into both lists.
        const auto id = builder_.add(std::move(person));
        demo_.generation.push_back(generation);
        lineOf_.push_back(line);
        return id;
    }

    std::int16_t addOutsider(char sex, int year, int generation) {
        // In turn, so every family of the list marries in.
        const auto* surname = SpouseSurnames[outsiders_++ % SpouseSurnames.size()];
        return addPerson(surname, sex, year, generation, -1);
    }

    Person& person(std::int16_t id) { return builder_.person(id); }

    // Every seventh marriage names the wife first, as files of the suite may.
    int marry(std::int16_t husband, std::int16_t wife, int year, int generation) {
        Marriage marriage;
        // Counted before this marriage is added: with 6, 13 or 20 on record, the 7th, 14th or 21st
        // is turned round.
        const bool wifeFirst = builder_.family().marriages.size() % 7 == 6;
        marriage.partner1Id = wifeFirst ? wife : husband;
        marriage.partner2Id = wifeFirst ? husband : wife;
        marriage.date = randomDate(year);
        if (random_.chance(70)) {
            marriage.place = person(wife).birthPlace;
        }
        if (generation >= 5 && random_.chance(20)) {
            keepOwnSurname(wife);
        }
        return builder_.marry(std::move(marriage));
    }

    void keepOwnSurname(std::int16_t wife) {
        if ((person(wife).nameFlags & database::IndividualRecord::NeverUnderSpouseSurname) == 0) {
            person(wife).nameFlags |= database::IndividualRecord::NeverUnderSpouseSurname;
            demo_.keepsOwnSurname.push_back(wife);
        }
    }

    std::vector<Couple> founders() {
        std::vector<Couple> couples;
        for (std::size_t line = 0; line < Lines.size(); ++line) {
            const int year = FirstBirthYear + random_.below(14);
            const auto husband = addPerson(Lines[line].surname, 'M', year, 1, int(line));
            const auto wife = addOutsider('F', year + 2 - random_.below(5), 1);
            // His birth plus 22 to 27 is early enough that no founder needs outlive: if he is born
            // in 1770 the latest wedding is in 1797, while a wife born in 1768 dies in 1798 at the
            // earliest.
            const int married = year + 22 + random_.below(6);
            couples.push_back({husband, wife, marry(husband, wife, married, 1), married});
        }
        return couples;
    }

    std::vector<std::int16_t> addChildren(const Couple& couple, int g) {
        std::vector<std::int16_t> added;
        // A husband who married in starts a line of his own.
        const int fatherLine = lineOf_[std::size_t(couple.husband - 1)];
        const int line = fatherLine >= 0 ? fatherLine : int(Lines.size()) + couple.husband;
        const int wifeBorn = person(couple.wife).birth.year;
        const int children = 2 + random_.below(g <= 4 ? 4 : 3);
        int year = couple.year + 1 + random_.below(2);
        // No child is born after its mother's death or a year after its father's.
        auto canBeBorn = [&](int year) {
            const auto& father = person(couple.husband).death;
            const auto& mother = person(couple.wife).death;
            return year <= LastYear - 2 && year - wifeBorn <= 44 &&
                   (father.isEmpty() || year <= father.year + 1) &&
                   (mother.isEmpty() || year <= mother.year);
        };
        for (int c = 0; c < children && canBeBorn(year); ++c) {
            const char sex = random_.chance(50) ? 'M' : 'F';
            const auto child = addPerson(person(couple.husband).surname, sex, year, g, line);
            builder_.setParents(child, couple.husband, couple.wife);
            added.push_back(child);
            year += 2 + random_.below(3);
        }
        return added;
    }

    // Whether two people share a parent or a grandparent.
    bool closeKin(std::int16_t a, std::int16_t b) {
        auto forebears = [&](std::int16_t id) {
            std::set<std::int16_t> found;
            for (const auto parent : {person(id).fatherId, person(id).motherId}) {
                if (parent > 0) {
                    found.insert(parent);
                    found.insert(person(parent).fatherId);
                    found.insert(person(parent).motherId);
                }
            }
            // 0 stands for a parent not on record, as with everyone who married in. Left in, it
            // would make kin of any two people who each have an outsider as a parent.
            found.erase(0);
            return found;
        };
        const auto ofA = forebears(a);
        const auto ofB = forebears(b);
        return std::any_of(ofA.begin(), ofA.end(), [&](auto id) { return ofB.contains(id); });
    }

    // A woman of another line and about his age among those still to be married.
    std::int16_t findBride(std::vector<std::int16_t>& unmatched, std::int16_t groom) {
        // The first match in list order is taken and struck from the list, so that she is not
        // married again; 0 means that nobody fits and the caller brings in an outsider.
        for (auto it = unmatched.begin(); it != unmatched.end(); ++it) {
            if (person(*it).sex == 'F' && !closeKin(*it, groom) &&
                std::abs(person(*it).birth.year - person(groom).birth.year) <= 10) {
                const auto bride = *it;
                unmatched.erase(it);
                return bride;
            }
        }
        return 0;
    }

    // Moves a death that came too early to some years after `year`, or drops it when that
    // would be in the future.
    void outlive(std::int16_t id, int year) {
        auto& death = person(id).death;
        // A death in the year itself counts as too early. If someone dead in 1900 must live past
        // 1905, the new year lies between 1910 and 1939; month and day are kept.
        if (death.isEmpty() || death.year > year) {
            return;
        }
        const int later = year + 5 + random_.below(30);
        if (later < LastYear) {
            death.year = static_cast<std::int16_t>(later);
        } else {
            death = {};
            person(id).deathPlace.clear();
        }
    }

    Couple wed(std::int16_t husband, std::int16_t wife, int g) {
        const int born = std::max<int>(person(husband).birth.year, person(wife).birth.year);
        // The younger partner sets the date, at 20 to 27 years of age. The cap keeps weddings out
        // of the future: born in 1998 with a draw of 7 gives 2025, which becomes 2023.
        const int married = std::min(born + 20 + random_.below(8), LastYear - 1);
        // Settled before the couple's children are made, because addChildren limits the births by
        // the parents' deaths.
        for (const auto partner : {husband, wife}) {
            outlive(partner, married);
        }
        const int marriage = marry(husband, wife, married, g);
        if (g >= 6 && random_.chance(12)) {
            builder_.marriage(marriage).endDate =
                randomDate(std::min(LastYear - 1, married + 5 + random_.below(10)));
            builder_.marriage(marriage).comments = commentPieces(MarriageComments[2]);
        }
        return {husband, wife, marriage, married};
    }

    // The children of this generation's couples; some of them marry each other across the
    // lines, the others marry in from outside.
    std::vector<Couple> nextGeneration(const std::vector<Couple>& couples, int g) {
        std::vector<std::int16_t> marrying;
        for (const auto& couple : couples) {
            for (const auto child : addChildren(couple, g)) {
                if (person(child).birth.year <= LastYear - 26 && random_.chance(65)) {
                    marrying.push_back(child);
                }
            }
        }
        std::vector<Couple> next;
        // The loop walks marrying while partners are struck from this copy; erasing from the list
        // being walked would invalidate its iterators.
        std::vector<std::int16_t> unmatched = marrying;
        for (const auto child : marrying) {
            const auto at = std::find(unmatched.begin(), unmatched.end(), child);
            // A woman already taken as a bride is no longer found here, and once the list of
            // couples is full the remaining children stay unmarried.
            if (at == unmatched.end() || next.size() >= MaxCouplesPerGeneration) {
                continue;
            }
            unmatched.erase(at);
            const char sex = person(child).sex;
            if (sex == 'M' && g == 4 && demo_.thriceMarriedId == 0) {
                marryThreeTimes(child, g, next);
                continue;
            }
            std::int16_t spouse = 0;
            // Only men look within the family, so a woman reached before any groom has picked her
            // is given an outsider. Generation 2 marries outsiders only.
            if (sex == 'M' && g >= 3 && random_.chance(60)) {
                spouse = findBride(unmatched, child);
            }
            if (spouse == 0) {
                const int born = person(child).birth.year;
                spouse = addOutsider(sex == 'M' ? 'F' : 'M', born - 3 + random_.below(7), g);
            }
            next.push_back(sex == 'M' ? wed(child, spouse, g) : wed(spouse, child, g));
        }
        return next;
    }

    // His first wife dies young, the second marriage ends in divorce, the third lasts.
    void marryThreeTimes(std::int16_t husband, int g, std::vector<Couple>& next) {
        demo_.thriceMarriedId = husband;
        const int born = person(husband).birth.year;
        const int first = born + 23;
        const auto wife1 = addOutsider('F', born + 1, g);
        const int m1 = marry(husband, wife1, first, g);
        // Replaces whatever death addPerson drew; the children of this marriage end with it, since
        // canBeBorn stops at the mother's death.
        person(wife1).death = randomDate(first + 7);
        person(wife1).deathPlace = person(wife1).birthPlace;
        builder_.marriage(m1).endDate = person(wife1).death;
        next.push_back({husband, wife1, m1, first});

        const auto wife2 = addOutsider('F', born + 5, g);
        const int m2 = marry(husband, wife2, first + 9, g);
        builder_.marriage(m2).endDate = randomDate(first + 13);
        builder_.marriage(m2).comments = commentPieces(MarriageComments[1]);
        keepOwnSurname(wife2);

        // The latest wedding covers the two before it, so one call is enough for him.
        outlive(husband, first + 16);
        outlive(wife2, first + 13);
        const auto wife3 = addOutsider('F', born + 12, g);
        outlive(wife3, first + 16);
        const int m3 = marry(husband, wife3, first + 16, g);
        builder_.marriage(m3).comments = commentPieces(MarriageComments[0]);
        // Only the first and third marriages are passed on, so the second has no children.
        next.push_back({husband, wife3, m3, first + 16});
    }

    // Each comment goes to someone of its sex born in its years, the thrice married man
    // first when it fits him.
    void addComments() {
        const int count = static_cast<int>(builder_.family().people.size());
        int start = demo_.thriceMarriedId - 1;
        for (const auto& comment : PersonComments) {
            // One full round at most; a comment that fits no one is left out.
            for (int step = 0; step < count; ++step) {
                const auto id = static_cast<std::int16_t>((start + step) % count + 1);
                auto& p = person(id);
                if (p.sex == comment.sex && p.comments.empty() &&
                    p.birth.year >= comment.bornFrom && p.birth.year <= comment.bornTo) {
                    p.comments = commentPieces(comment.text);
                    // The next search starts 38 people further on, which spreads the comments over
                    // the family: after person 50 it begins at 88, wrapping round past the last.
                    start = id + 37;
                    break;
                }
            }
        }
    }

    Address randomAddress(int fromYear) {
        // One row gives city, state, country and area code, so they agree. The end date is left
        // empty, which makes the address current until a caller ends it.
        const auto& place = random_.pick(NewWorldPlaces);
        Address address;
        address.from = randomDate(fromYear);
        const auto& street = random_.pick(Streets);
        address.street1 = std::to_string(10 + random_.below(990)) + ' ' + street;
        if (random_.chance(20)) {
            address.street2 = "Apartment " + std::to_string(1 + random_.below(30));
        }
        address.city = place.city;
        address.state = place.state;
        address.country = place.country;
        address.postalCode = std::to_string(10000 + random_.below(89999));
        address.phone = std::string("(") + place.areaCode + ") 555-" +
                        std::to_string(1000 + random_.below(8999));
        return address;
    }

    // A missing death date alone is not enough: whoever was born before 1925 counts as dead.
    bool living(std::int16_t id) {
        return person(id).death.isEmpty() && person(id).birth.year >= 1925;
    }

    // The living have current addresses, couples a shared one; some also keep an own address
    // they have left, and those who died recently one that ended with them.
    void addAddresses() {
        const auto& marriages = builder_.family().marriages;
        std::set<std::int16_t> housed;
        for (std::size_t m = 0; m < marriages.size(); ++m) {
            const auto& marriage = marriages[m];
            // The survivor of a couple is not housed here and can get an address of their own in
            // the second loop.
            if (!living(marriage.partner1Id) || !living(marriage.partner2Id)) {
                continue;
            }
            auto home = randomAddress(marriage.date.year);
            if (!marriage.endDate.isEmpty()) {
                // The divorced keep the home they shared as an ended address and live apart.
                home.to = marriage.endDate;
                builder_.marriage(int(m) + 1).address = home;
                // Neither partner enters housed, so the second loop can give each a separate home.
                continue;
            }
            builder_.marriage(int(m) + 1).address = home;
            for (const auto partner : {marriage.partner1Id, marriage.partner2Id}) {
                housed.insert(partner);
                if (random_.chance(30)) {
                    auto earlier = randomAddress(person(partner).birth.year + 18);
                    earlier.to = randomDate(marriage.date.year);
                    person(partner).address = earlier;
                }
            }
        }
        const auto count = static_cast<std::int16_t>(builder_.family().people.size());
        for (std::int16_t id = 1; id <= count; ++id) {
            const auto& p = person(id);
            if (living(id) && !housed.contains(id) && p.birth.year < 2006) {
                person(id).address = randomAddress(p.birth.year + 18 + random_.below(10));
            } else if (!p.death.isEmpty() && p.death.year >= 1960 && random_.chance(60)) {
                // The last address begins at most 15 years before the death, and not before the
                // age of 20: for someone born in 1935 and dead in 1965 it runs from 1955, the
                // later of 1955 and 1950.
                auto last = randomAddress(std::max(p.birth.year + 20, p.death.year - 15));
                last.to = p.death;
                person(id).address = last;
            }
        }
    }

    IndexSpec buildIndex() {
        const auto& people = demo_.family.people;
        std::vector<std::int16_t> ids(people.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            ids[i] = static_cast<std::int16_t>(i + 1);
        }
        // Upper case puts "van der Berg" with "Van den Berg" instead of behind every capitalised
        // name. The id breaks ties, since std::sort does not promise to keep equal entries in
        // order and the result must be the same everywhere.
        auto key = [&](std::int16_t id) {
            const auto& p = people[std::size_t(id - 1)];
            return std::make_tuple(upper(p.surname), upper(p.given), id);
        };
        std::sort(ids.begin(), ids.end(), [&](auto a, auto b) { return key(a) < key(b); });
        IndexSpec index;
        index.keyCodes = {1}; // name
        index.entries = std::move(ids);
        return index;
    }

    std::vector<std::int16_t> parentsOf(std::int16_t id) const {
        std::vector<std::int16_t> parents;
        const auto& p = demo_.family.people[std::size_t(id - 1)];
        for (const auto parent : {p.fatherId, p.motherId}) {
            if (parent > 0) {
                parents.push_back(parent);
            }
        }
        return parents;
    }

    // The ancestor generation and then each generation of their descendants.
    WorkList descendantList(std::vector<std::int16_t> ancestors, int generation) const {
        std::map<std::int16_t, std::vector<std::int16_t>> children;
        const auto& people = demo_.family.people;
        for (std::size_t i = 0; i < people.size(); ++i) {
            for (const auto parent : {people[i].fatherId, people[i].motherId}) {
                if (parent > 0) {
                    children[parent].push_back(static_cast<std::int16_t>(i + 1));
                }
            }
        }
        WorkList list;
        list.ancestorGeneration = static_cast<std::int16_t>(generation);
        for (auto block = std::move(ancestors); !block.empty();) {
            list.blocks.push_back(block);
            // The set drops children reached through both parents and sorts the rest. If 5 and 6
            // are the parents of 9 and 10, the next block is 9, 10 and not 9, 10, 9, 10. A
            // generation without children ends the loop.
            std::set<std::int16_t> below;
            for (const auto id : block) {
                below.insert(children[id].begin(), children[id].end());
            }
            block.assign(below.begin(), below.end());
        }
        return list;
    }

    bool hasChild(std::int16_t id) const {
        const auto& people = demo_.family.people;
        return std::any_of(people.begin(), people.end(),
                           [&](const Person& p) { return p.fatherId == id || p.motherId == id; });
    }

    // A brother or sister (by either parent) who has children of their own.
    bool hasSiblingWithChildren(std::int16_t id) const {
        const auto& people = demo_.family.people;
        const auto parents = parentsOf(id);
        for (std::size_t i = 0; i < people.size(); ++i) {
            const auto other = static_cast<std::int16_t>(i + 1);
            const bool sibling =
                other != id && std::any_of(parents.begin(), parents.end(), [&](auto parent) {
                    return people[i].fatherId == parent || people[i].motherId == parent;
                });
            if (sibling && hasChild(other)) {
                return true;
            }
        }
        return false;
    }

    // The root has children, and parents, grandparents and great-grandparents on record; of
    // those with as many ancestors, one whose brothers or sisters have children is taken, so
    // that the relatives include siblings, nephews and nieces.
    std::int16_t chooseRoot() const {
        std::int16_t best = 0;
        std::pair<std::size_t, bool> bestRank{0, false};
        const auto& people = demo_.family.people;
        for (std::size_t i = 0; i < people.size(); ++i) {
            const auto id = static_cast<std::int16_t>(i + 1);
            if (demo_.generation[i] < Generations - 2 || !hasChild(id)) {
                continue;
            }
            std::size_t ancestors = 0;
            std::vector<std::int16_t> level{id};
            // Three steps up reach the great-grandparents: a full record counts 2 + 4 + 8 = 14.
            for (int up = 0; up < 3; ++up) {
                std::vector<std::int16_t> above;
                for (const auto member : level) {
                    const auto parents = parentsOf(member);
                    above.insert(above.end(), parents.begin(), parents.end());
                }
                ancestors += above.size();
                level = above;
            }
            const std::pair rank{ancestors, hasSiblingWithChildren(id)};
            // Pairs compare by count first and siblings second: {14, false} beats {12, true}, and
            // {14, true} beats both. On a tie the later person wins; with no candidate the result
            // is 0.
            if (rank >= bestRank) {
                best = id;
                bestRank = rank;
            }
        }
        return best;
    }

    // Builds one list down from the root, then one for the root's parents, one for each parent's
    // parents and one for each grandparent's parents, numbered 0, -1, -2 and -3. That makes at
    // most 1 + 1 + 2 + 4 = 8 lists. Each goes down through all descendants, so the root turns up
    // again in the later ones.
    WorkSpec buildWork() const {
        WorkSpec work;
        work.rootId = chooseRoot();
        work.lists.push_back(descendantList({work.rootId}, 0));
        std::vector<std::int16_t> level{work.rootId};
        for (int generation = -1; generation >= -3; --generation) {
            std::vector<std::int16_t> above;
            if (generation == -1) {
                above = parentsOf(work.rootId);
                if (!above.empty()) {
                    work.lists.push_back(descendantList(above, generation));
                }
            } else {
                for (const auto member : level) {
                    const auto parents = parentsOf(member);
                    if (!parents.empty()) {
                        work.lists.push_back(descendantList(parents, generation));
                    }
                    above.insert(above.end(), parents.begin(), parents.end());
                }
            }
            level = generation == -1 ? parentsOf(work.rootId) : above;
        }
        return work;
    }

    DemoRandom random_;
    // Holds the family while it grows; demo_.family stays empty until run fills it.
    FamilyBuilder builder_;
    DemoDatabase demo_;
    std::vector<int> lineOf_; // [id - 1]: the founder's line, -1 for those who married in
    std::size_t outsiders_ = 0;
};

// The names come from the session block that is saved with the files, so block and files agree.
DatabaseFileNames fileNamesOf(const session::SessionBlock& block) {
    auto name = [&](int entry) { return std::string(block.fileNames[entry].trimmed()); };
    DatabaseFileNames names;
    names.name = name(session::names::NameFile);
    names.address = name(session::names::AddressFile);
    names.misc = name(session::names::MiscFile);
    names.index = name(session::names::IndexFile);
    names.work = name(session::names::RelationshipWorkFile);
    return names;
}

} // namespace

DemoDatabase buildDemoDatabase() {
    return Generator().run();
}

namespace {

constexpr const char* DemoBlockName = "SESSION.BLK";

struct DemoFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The session block comes last, so a demo that could not be written whole has none.
Encoded<std::vector<DemoFile>> encodeDemoFiles() {
    const auto block = defaultSessionBlock();
    const auto names = fileNamesOf(block);
    const auto demo = buildDemoDatabase();
    auto database = encodeDatabase(demo.family);
    auto work = encodeWork(demo.work);
    if (!database.image || !work.image) {
        return Encoded<std::vector<DemoFile>>::failed(database.image ? work.failure
                                                                     : database.failure);
    }
    // demoFileNames repeats these names in the same order; a file added here has to be added there
    // too.
    std::vector<DemoFile> files = {
        {names.name, database.image->name.bytes()},
        {names.address, database.image->address.bytes()},
        {names.misc, database.image->misc.bytes()},
        {names.index, encodeIndex(demo.index).bytes()},
        {names.work, work.image->file.bytes()},
        {std::string(block.fileNames[session::names::PrinterSetupTable].trimmed()),
         encodeSetupTable(standardSetupEntries())},
        {DemoBlockName, session::encodeSessionBlock(block)},
    };
    return {std::move(files), ""};
}

} // namespace

std::vector<std::string> demoFileNames() {
    const auto block = defaultSessionBlock();
    const auto names = fileNamesOf(block);
    return {names.name,   names.address,
            names.misc,   names.index,
            names.work,   std::string(block.fileNames[session::names::PrinterSetupTable].trimmed()),
            DemoBlockName};
}

bool writeDemoDatabase(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder: " + ec.message();
        return false;
    }
    // Everything is encoded in memory first, so a failure here leaves the folder's files as they
    // were.
    const auto files = encodeDemoFiles();
    if (!files.image) {
        error = files.failure;
        return false;
    }
    for (const auto& file : *files.image) {
        // The first failure ends the loop, and files saved before it remain.
        if (const auto saved = platform::saveFileSafely(folder / file.name, file.bytes); !saved) {
            error = file.name + ": " + saved.reason;
            return false;
        }
    }
    return true;
}

} // namespace dbkit
