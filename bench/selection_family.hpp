#pragma once

#include "fixtures/family_grower.hpp"

#include <string_view>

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

// Sixty founding couples, and singles at the end to reach the size. A quarter of the people
// have birth and death places, a fifth an address of their own (some of them ended) and half
// the couples a couple address, which keeps the MISC and ADDRESS files inside their item
// numbers; one date in eight is recorded without month and day.
inline constexpr FamilyDescription SelectionFamily{
    .surnames = selection_words::Surnames,
    .maleGiven = selection_words::MaleGiven,
    .femaleGiven = selection_words::FemaleGiven,
    .places = selection_words::Places,
    .streets = selection_words::Streets,
    .seed = 1851,
    .foundingCouples = 60,
    .undatedDays = 8,
    .birthPlaces = 4,
    .personAddresses = 5,
    .endedAddresses = 3,
    .fillWithSingles = true,
};

} // namespace bench
