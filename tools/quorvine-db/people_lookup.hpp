#pragma once

#include "database/name_record.hpp"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qdb {

// The individuals of a database as a user looks for them: by ID, by the GEDCOM
// cross-reference the import's PEOPLE.TSV keeps, or by name.
struct KnownPerson {
    int id = 0;
    database::IndividualRecord record;
    std::string xref; // without its @ signs; empty where the database has no PEOPLE.TSV
};

struct People {
    std::filesystem::path nameFile;
    std::vector<KnownPerson> individuals; // [id - 1]
    bool hasXrefs = false;                // PEOPLE.TSV was there
};

// The NAME file, with the program's own checks, and PEOPLE.TSV beside it when there is one.
// Nullopt with the reason when the NAME file cannot be used, or the list is damaged or belongs
// to another database.
std::optional<People> loadPeople(const std::filesystem::path& nameFile, std::string& error);

// The IDs of everyone whose name (surname and given names) holds every word, letter case and
// accents aside: müller, MÜLLER and Muller all hold "muller".
std::vector<int> idsNamed(const People& people, std::span<const std::string> words);

// The words as one text, as a message repeats them.
std::string wordsAsGiven(std::span<const std::string> words);

// The ID of the cross-reference, given with or without its @ signs, or 0.
int idOfXref(const People& people, std::string_view xref);

} // namespace qdb
