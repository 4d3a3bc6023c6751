#pragma once

// Small families for the report tests, each made to show a handful of the report's rules.
#include "database/misc_layout.hpp"
#include "database/name_record.hpp"
#include "dbkit/database_writer.hpp"
#include "dbkit/family.hpp"
#include "dbkit/index_writer.hpp"
#include "dbkit/work_writer.hpp"

#include <string>
#include <vector>

namespace report_families {

using dbkit::DateValue;

inline dbkit::Person person(std::string surname, std::string given, char sex, DateValue birth = {},
                            DateValue death = {}) {
    dbkit::Person p;
    p.surname = std::move(surname);
    p.given = std::move(given);
    p.sex = sex;
    p.birth = birth;
    p.death = death;
    return p;
}

// Three generations of Kellers around Anna (3), with every fact a column can show.
inline dbkit::Family kellers() {
    dbkit::FamilyBuilder b;
    auto john = person("KELLER", "John Henry", 'M', {1850, 315}, {1920, 1102});
    john.qualifierFlags = 0x01 | 0x08 | 0x10; // father certain*, mother doubtful?, birth doubtful?
    john.birthPlace = "Bremen";
    john.deathPlace = "Guelph, Ontario";
    john.occupation = "Farmer and Miller";
    john.comments = {"Came over in 1872."};
    dbkit::Address home;
    home.from = {1880, 101};
    home.phone = "519-555-0134";
    home.street1 = "12 Main St";
    home.city = "Guelph";
    home.state = "ON";
    home.postalCode = "N1H 2K5";
    home.country = "Canada";
    john.address = home;
    const auto johnId = b.add(john);
    auto mary = person("BRANDT", "Mary", 'F', {1855, 601}, {1930, 403});
    mary.qualifierFlags = 0x40 | 0x80; // death: both bits
    mary.birthPlace = "Hamburg";
    const auto maryId = b.add(mary);
    const auto anna = b.add(person("KELLER", "Anna", 'F', {1876, 0}));
    const auto heinrich = b.add(person("KELLER", "Heinrich", 'M', {1820, 0}, {1890, 0}));
    const auto greta = b.add(person("VOGEL", "Greta", 'F', {1825, 0}));
    auto peter = person("KELLER", "Peter", 'M', {1878, 1224});
    peter.occupation = "Carpenter";
    const auto peterId = b.add(peter);
    b.setParents(johnId, heinrich, greta);
    b.setParents(anna, johnId, maryId);
    b.setParents(peterId, johnId, maryId);
    b.marry(heinrich, greta, {1845, 0});
    dbkit::Marriage wedding;
    wedding.partner1Id = johnId;
    wedding.partner2Id = maryId;
    wedding.date = {1875, 510};
    wedding.place = "Hamburg";
    b.marry(wedding);
    return b.family();
}

// The relatives of Anna.
inline dbkit::WorkSpec kellerRelatives() {
    dbkit::WorkSpec spec;
    spec.rootId = 3;
    spec.lists = {{-1, {{1, 2}, {3, 6}}}, {-2, {{4, 5}, {1}, {3}}}};
    return spec;
}

// Walter married three times: to Edith, who died in the marriage; to Ruth, divorced; to Joan,
// who outlived him.
inline dbkit::Family thriceMarried() {
    dbkit::FamilyBuilder b;
    const auto walter = b.add(person("ASHBY", "Walter", 'M', {1900, 0}, {1975, 0}));
    const auto edith = b.add(person("CROFT", "Edith", 'F', {1902, 0}, {1930, 0}));
    const auto ruth = b.add(person("DALE", "Ruth", 'F', {1905, 0}));
    const auto joan = b.add(person("FENN", "Joan", 'F', {1910, 0}, {1990, 0}));
    b.marry(walter, edith, {1922, 0});
    dbkit::Marriage second;
    second.partner1Id = walter;
    second.partner2Id = ruth;
    second.date = {1932, 0};
    second.endDate = {1940, 0};
    b.marry(second);
    b.marry(walter, joan, {1945, 0});
    return b.family();
}

// Ages and years married: a couple that both died, a couple both living, a single man living.
inline dbkit::Family ages() {
    dbkit::FamilyBuilder b;
    const auto arthur = b.add(person("MOSS", "Arthur", 'M', {1895, 0}, {1950, 0}));
    const auto betty = b.add(person("MOSS", "Betty", 'F', {1898, 0}, {1962, 0}));
    const auto carl = b.add(person("NASH", "Carl", 'M', {1960, 0}));
    const auto dora = b.add(person("NASH", "Dora", 'F', {1962, 0}));
    b.add(person("PYE", "Eric", 'M', {1980, 0}));
    b.marry(arthur, betty, {1920, 0});
    b.marry(carl, dora, {1990, 0});
    return b.family();
}

// A couple with comments of their own and on their marriage, and their son.
inline dbkit::Family commented() {
    dbkit::FamilyBuilder b;
    auto george = person("HOLT", "George", 'M');
    george.comments = {"George's own comment."};
    const auto georgeId = b.add(george);
    auto lily = person("HOLT", "Lily", 'F');
    lily.comments = {"Lily's own comment."};
    const auto lilyId = b.add(lily);
    const auto sam = b.add(person("HOLT", "Sam", 'M'));
    b.setParents(sam, georgeId, lilyId);
    dbkit::Marriage wedding;
    wedding.partner1Id = georgeId;
    wedding.partner2Id = lilyId;
    wedding.comments = {"A comment on their marriage."};
    b.marry(wedding);
    return b.family();
}

// One person for each way a comment is broken into lines of 30.
inline dbkit::Family bracketedComments() {
    const std::vector<std::vector<std::string>> comments = {
        {"Emigrated to Canada in 1872 with his b", "rother; settled near the lake."},
        {"Line one\\Line two"},
        {"First\\\\Third"},
        {"Served in the war {see letters} and re", "turned home."},
        {"{Private: not to be published, see the", "file} Farmer all his life."},
        {"\\Starts with a break"},
        {"Supercalifragilisticexpialidocious!!", "and then some."},
        {"one,two,three,four,five,six,seven,eigh", "t,nine"},
        {"Kept {hidden for ever", "and more after it"},
        {"   three blanks first", "Then the text."},
    };
    dbkit::FamilyBuilder b;
    char given = 'A';
    for (const auto& pieces : comments) {
        auto p = person("NOTE", std::string(1, given++), 'M');
        p.comments = pieces;
        b.add(p);
    }
    return b.family();
}

// Addresses of both layouts: one whole with a phone, one without street 2, state or phone, one
// no longer current, and none at all.
inline dbkit::Family addresses() {
    dbkit::FamilyBuilder b;
    auto whole = person("ROSS", "Alan", 'M');
    dbkit::Address a;
    a.from = {1990, 0};
    a.phoneArea = 212;
    a.phoneExchange = 555;
    a.phoneLine = 198;
    a.phone = "(212) 555-0198";
    a.street1 = "12 Main St";
    a.street2 = "Apt 4";
    a.city = "Springfield";
    a.state = "IL";
    a.postalCode = "62701";
    a.country = "USA";
    whole.address = a;
    b.add(whole);
    auto partial = person("ROSS", "Beth", 'F');
    dbkit::Address p;
    p.from = {1995, 0};
    p.street1 = "12 Main St";
    p.city = "Springfield";
    p.postalCode = "62701";
    partial.address = p;
    b.add(partial);
    auto moved = person("ROSS", "Cora", 'F');
    dbkit::Address m;
    m.from = {1970, 0};
    m.to = {1985, 0};
    m.phoneArea = 7;
    m.phoneLine = 42;
    m.phone = "01632 960042";
    m.street1 = "3 Old Rd";
    m.city = "Leeds";
    m.postalCode = "LS1 4AP";
    moved.address = m;
    b.add(moved);
    b.add(person("ROSS", "Dan", 'M'));
    return b.family();
}

// Addresses whose parts hold runs of blanks, start with them, are left blank or fill their
// fields, so that where a part ends, where the commas go and where the line ends are all tried.
inline dbkit::Family awkwardAddresses() {
    struct Parts {
        const char* street1;
        const char* street2;
        const char* city;
        const char* state;
        const char* postalCode;
        const char* country;
    };
    const Parts parts[] = {
        {"12  Main St", "Flat 2", "Leeds   West", "", "LS1", "UK"},
        {"", "  Flat 3", "", "   X", "", "Wales"},
        {"A", "", "B   C", "", "  ", ""},
        {"", "", "", "", "", "Norway"},
        {"Abcdefghijklmnopqrstuvwxyzabcd", "Bcdefghijklmnopqrstuvwxyzabcde", "Cdefghijklmnopqrstu",
         "Defghijklmno", "Efghijklmnop", "Fghijklmnopqrstu"},
        {"1 Long Road", "Abcdefghijklmnopqrstuvwxyzabcd", "Cdefghijklmnopqrstuv", "Dfg  h",
         "Efghijklmnop", "Fghijklmnopqrstu"},
        {"7 Quay", "", "Hull", "  ", "HU1  2", "   "},
        {"9   Dock Row", "x", "y", "z", "w", "v"},
    };
    dbkit::FamilyBuilder b;
    std::int16_t year = 1980;
    for (const auto& part : parts) {
        auto p = person("HOLT", "Ann", 'F');
        dbkit::Address a;
        a.from = {year++, 0};
        a.street1 = part.street1;
        a.street2 = part.street2;
        a.city = part.city;
        a.state = part.state;
        a.postalCode = part.postalCode;
        a.country = part.country;
        p.address = a;
        b.add(p);
    }
    return b.family();
}

// Women under their husbands' surnames, one who keeps her own; IDs 4 and 5 came after the
// index was built.
inline dbkit::Family husbandsSurnames() {
    dbkit::FamilyBuilder b;
    const auto tom = b.add(person("BAKER", "Tom", 'M'));
    const auto ann = b.add(person("COLE", "Ann", 'F'));
    auto eve = person("DRAKE", "Eve", 'F');
    eve.nameFlags = 0x80;
    const auto eveId = b.add(eve);
    const auto bill = b.add(person("FOX", "Bill", 'M'));
    b.add(person("GRAY", "Ned", 'M'));
    b.marry(tom, ann);
    b.marry(bill, eveId);
    return b.family();
}

inline dbkit::IndexSpec husbandsIndex(bool husbandSurname) {
    dbkit::IndexSpec spec;
    spec.keyCodes = {1, 8};
    spec.entries = {3, 1, 2};
    spec.husbandSurname = husbandSurname;
    return spec;
}

// Twelve people with nothing but their names, to fill pages.
inline dbkit::Family twelve() {
    dbkit::FamilyBuilder b;
    for (int i = 1; i <= 12; ++i) {
        b.add(person("PAGE", (i < 10 ? "P0" : "P") + std::to_string(i), 'M'));
    }
    return b.family();
}

// A father, his wife and two children with every chain led round in a circle: the second child's
// next child is the first, his marriage's next marriage is itself, his comment's next piece is
// itself.
inline dbkit::DatabaseImages loopingChains() {
    dbkit::FamilyBuilder b;
    const auto father = b.add(person("LOOP", "Father", 'M'));
    const auto firstChild = b.add(person("LOOP", "First", 'M'));
    const auto secondChild = b.add(person("LOOP", "Second", 'F'));
    const auto wife = b.add(person("RING", "Wife", 'F'));
    b.setParents(firstChild, father, wife);
    b.setParents(secondChild, father, wife);
    b.person(father).comments = {"Round and round."};
    b.marry(father, wife);
    auto encoded = dbkit::encodeDatabase(b.family());
    auto& images = encoded.image.value();
    namespace individual = database::name_layout::individual;
    namespace mm = database::misc_layout::marriage;
    namespace mc = database::misc_layout::comment;
    images.name.setItemInt16(secondChild, individual::NextChildOfFather, firstChild);
    const auto marriage = images.marriages[0].marriage;
    images.misc.setItemInt16(marriage, mm::Partner1NextMarriage, marriage);
    const auto comment = images.people[static_cast<std::size_t>(father - 1)].comments[0];
    images.misc.setItemInt16(comment, mc::NextCommentRec, comment);
    return images;
}

} // namespace report_families
