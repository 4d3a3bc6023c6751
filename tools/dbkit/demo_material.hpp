/*
 * Constant tables of text and year ranges, which the generator reads by drawn index, by running
 * count or by fixed position, so the order of the entries and the size of a table count as much as
 * the words. Accented letters are single bytes of DOS code page 437 written as hex escapes, such
 * as \x81 for ü and \x82 for é. Being inline constexpr, the tables can be included by several
 * source files and still have one definition.
 */
#pragma once

#include <array>

// What the demo family is made of: its surname lines, given names, places, streets, trades and
// the comments told of its people and marriages. The generator in demo_database.cpp draws on
// these tables; changing them changes the demo.
namespace dbkit::demo_material {

// The founders' lines; the first three sound alike, as do Müller and the Miller and Mueller
// spouses.
struct Line {
    // Handed down by fathers only: a daughter's children take their father's surname.
    const char* surname;
    // Birthplace of the line's members through generation 3 and of about half of generation 4.
    const char* home;
};
// One founding couple is made per entry. An entry's position is its line number, and numbers above
// the table's size serve the lines of husbands who married in, so a sixth entry would shift those.
inline constexpr std::array<Line, 5> Lines = {{{"Smith", "Bristol, England"},
                                               {"Smythe", "York, England"},
                                               {"Schmidt", "Hamburg, Germany"},
                                               {"M\x81ller", "Z\x81rich, Switzerland"},
                                               {"van der Berg", "Rotterdam, Holland"}}};

// Taken in turn, not drawn: the 25th person to marry in is a Jones again. One name is split into
// two literals because a hex escape takes in all the hex digits that follow, and the a after \xA1
// would be read as part of it.
inline constexpr std::array<const char*, 24> SpouseSurnames = {"Jones",
                                                               "Brown",
                                                               "Miller",
                                                               "Mueller",
                                                               "Smit",
                                                               "Schmitt",
                                                               "Meyer",
                                                               "Maier",
                                                               "Mayer",
                                                               "O'Brien",
                                                               "Dubois",
                                                               "Garc\xA1"
                                                               "a",
                                                               "Peters",
                                                               "Petersen",
                                                               "Taylor",
                                                               "Johansson",
                                                               "Wagner",
                                                               "Becker",
                                                               "Fischer",
                                                               "Van den Berg",
                                                               "Clark",
                                                               "Kowalski",
                                                               "Nilsson",
                                                               "Hoffmann"};

// A draw is reduced by the table's size, so an added name changes what the same draw picks: 21266
// gives index 6 of 20 names but index 14 of 21.
inline constexpr std::array<const char*, 20> MaleNames = {
    "John",      "William", "James",       "Thomas",   "Johann",  "Hans",   "Pieter",
    "Jan",       "Jos\x82", "Fran\x87ois", "Bj\x94rn", "Henry",   "George", "Karl",
    "Friedrich", "Charles", "Edward",      "Robert",   "Michael", "David"};
// One name is split before its last letter for the same reason as in SpouseSurnames, e being a hex
// digit; \x89 ends its literal and needs no split.
inline constexpr std::array<const char*, 20> FemaleNames = {"Mary",
                                                            "Elizabeth",
                                                            "Anna",
                                                            "Margaret",
                                                            "Catharina",
                                                            "Maria",
                                                            "Johanna",
                                                            "Ren\x82"
                                                            "e",
                                                            "Zo\x89",
                                                            "Brigitte",
                                                            "Sarah",
                                                            "Emma",
                                                            "Greta",
                                                            "Ingrid",
                                                            "Helen",
                                                            "Alice",
                                                            "Dorothy",
                                                            "Susan",
                                                            "Linda",
                                                            "Karen"};

// Used for births up to generation 4 and deaths up to generation 3, when the person's line has no
// home in Lines.
inline constexpr std::array<const char*, 6> OldWorldPlaces = {
    "Cork, Ireland",  "Lyon, France",        "K\x94ln, Germany",
    "Sevilla, Spain", "G\x94teborg, Sweden", "Leiden, Holland"};

struct NewWorldPlace {
    // The full text goes into births and deaths; the separate parts below go into addresses.
    const char* place;
    const char* city;
    const char* state;
    const char* country;
    const char* areaCode;
};
inline constexpr std::array<NewWorldPlace, 8> NewWorldPlaces = {{
    {"Milwaukee, Wisconsin", "Milwaukee", "WI", "USA", "414"},
    {"Boston, Massachusetts", "Boston", "MA", "USA", "617"},
    {"New York, New York", "New York", "NY", "USA", "212"},
    {"St. Louis, Missouri", "St. Louis", "MO", "USA", "314"},
    {"Chicago, Illinois", "Chicago", "IL", "USA", "312"},
    {"Toronto, Ontario", "Toronto", "ON", "Canada", "416"},
    {"Cincinnati, Ohio", "Cincinnati", "OH", "USA", "513"},
    {"Baltimore, Maryland", "Baltimore", "MD", "USA", "410"},
}};

inline constexpr std::array<const char*, 10> Streets = {
    "Oak Street",  "Main Street", "Elm Avenue",  "Lake Drive", "Maple Road",
    "Church Lane", "Park Avenue", "Hill Street", "River Road", "Mill Lane"};

// For those born before 1880, of either sex; NewTrades serves the rest.
inline constexpr std::array<const char*, 10> OldTrades = {
    "Farmer", "Blacksmith", "Weaver",    "Miller",     "Carpenter",
    "Cooper", "Innkeeper",  "Shoemaker", "Seamstress", "Sea captain"};
inline constexpr std::array<const char*, 10> NewTrades = {
    "Schoolteacher", "Railway clerk", "Engineer",  "Bookkeeper", "Nurse",
    "Physician",     "Merchant",      "Machinist", "Librarian",  "Electrician"};

// "\" breaks a line; a part in braces can be shown, bracketed or left out, and several run on
// past the end of their first record.
struct PersonComment {
    // Must equal the person's sex; the two year limits below are both inclusive.
    char sex;
    int bornFrom; // the years in which whoever it tells of was born
    int bornTo;
    const char* text;
};
// Placed in this order, each on at most one person who has no comment yet. The years fit the tale:
// whoever left in 1852 was born from 1815 to 1834 and so turned 18 to 37 that year. Four
// backslashes in the source are two in the text, and thus two line breaks in a row.
inline constexpr std::array<PersonComment, 8> PersonComments = {{
    {'M', 1800, 1830,
     "Emigrated to America in 1848 with his brother; settled near the lake.\\Naturalised "
     "1855."},
    {'M', 1820, 1847,
     "Served in the war {see the letters kept by his daughter} and returned home in 1866."},
    {'M', 1770, 1900, "{Private: not to be published, see the family file} Farmer all his life."},
    {'F', 1850, 1950, "Baptised in the parish church.\\\\Godparents: her uncle and aunt."},
    {'F', 1830, 1900,
     "Kept the family bible {now with the Boston branch of the family} until her death."},
    {'F', 1850, 1930, "Known to all as Granny.\\Ran the village school for thirty years."},
    {'M', 1815, 1834,
     "Left for the gold fields in 1852 {never heard of again, says the family} and did not "
     "write."},
    {'F', 1790, 1850, "Lived with her daughter's family after the fire of 1871."},
}};
// Picked by position: 0 goes to the thrice married man's third wedding, 1 to his second and 2 to
// the divorces in wed. A changed order needs the indexes in the generator changed with it.
inline constexpr std::array<const char*, 3> MarriageComments = {
    "Married by banns in the parish church.\\Witnesses: the bride's two brothers.",
    "Eloped {the bride's father would not consent} and married in the next county.",
    "Divorced after a long separation."};

} // namespace dbkit::demo_material
