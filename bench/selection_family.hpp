#pragma once

#include "fixtures/family_grower.hpp"
#include "fixtures/large_family.hpp"

#include <string_view>

namespace bench {

// As many individuals as a NAME file can number.
inline constexpr int SelectionFamilyPeople = 32767;

// Given names and streets are those of the large family.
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
inline constexpr std::string_view Places[] = {
    "Ashby de la Zouch", "Bridgwater",    "Bristol",  "Carlisle",  "Dorchester", "Evesham",
    "Falmouth",          "Gloucester",    "Halifax",  "Ipswich",   "Kendal",     "Launceston",
    "Market Rasen",      "Northallerton", "Oswestry", "Pontefract"};
} // namespace selection_words

// Sixty founding couples, and singles at the end to reach the size. A quarter of the people
// have birth and death places, a fifth an address of their own (some of them ended) and half
// the couples a couple address, which keeps the MISC and ADDRESS files inside their item
// numbers; one date in eight is recorded without month and day.
inline constexpr FamilyDescription SelectionFamily{
    .surnames = selection_words::Surnames,
    .maleGiven = family_words::MaleGiven,
    .femaleGiven = family_words::FemaleGiven,
    .places = selection_words::Places,
    .streets = family_words::Streets,
    .seed = 1851,
    .foundingCouples = 60,
    .undatedDays = 8,
    .birthPlaces = 4,
    .personAddresses = 5,
    .endedAddresses = 3,
    .fillWithSingles = true,
};

} // namespace bench
