/*
 * Loads every individual of a NAME file into memory, joins each by position with the
 * cross-reference in the people list beside the file, and then answers searches by name or by
 * cross-reference. loadPeople comes first: it builds the People that idsNamed and idOfXref only
 * read. Typed words and stored names pass through the same collation key, so both sides compare in
 * one form. The searches scan the individuals in ID order, so results come out in that order too.
 */
#include "people_lookup.hpp"

#include "database/name_file.hpp"
#include "database_location.hpp"
#include "dbkit/name_index.hpp"
#include "dbkit/people_list.hpp"
#include "dbkit/whole_file.hpp"
#include "gedcom/charset.hpp"
#include "gedcom/transliteration.hpp"
#include "plain_file.hpp"
#include "platform/code_page_437.hpp"
#include "platform/fixed_text.hpp"
#include "platform/shown_text.hpp"

#include <algorithm>
#include <system_error>

namespace qdb {
namespace {

// What a word typed in UTF-8 is in the PC character set, then as the name index compares it.
std::string searchKey(std::string_view typed) {
    // The conversion reports its transliterations through this list; a search has no use for them,
    // so they are dropped.
    std::vector<gedcom::Transliteration> changes;
    return dbkit::collationKey(
        gedcom::toCodePage437(gedcom::decodeText(typed, gedcom::Charset::Utf8).text, changes));
}

// Surname first, then a blank, then the given names. Search keys are split at blanks, so a key
// cannot match across the join of the two parts.
std::string nameKey(const database::IndividualRecord& person) {
    return dbkit::collationKey(std::string(person.surname.trimmed()) + ' ' +
                               std::string(person.given.trimmed()));
}

// The list's cross-references, when it lists the same individuals as the NAME file.
bool takeXrefs(const std::filesystem::path& listFile, People& people, std::string& error) {
    // Sets the error and yields false, so that a failing check can be a single return.
    const auto why = [&](const std::string& what) {
        error = platform::shown(listFile) + " " + what;
        return false;
    };
    std::error_code ec;
    // symlink_status does not follow a link, so a link whose target is gone counts as present and
    // is reported below instead of passing for a database without a list.
    if (!std::filesystem::exists(std::filesystem::symlink_status(listFile, ec))) {
        return true; // a database the import did not make: no cross-references to look up
    }
    if (const auto unreadable = whyUnreadable(listFile); !unreadable.empty()) {
        error = unreadable;
        return false;
    }
    const auto text = dbkit::readWholeFile(listFile, error);
    if (!text) {
        return false;
    }
    const auto rows = dbkit::parsePeopleList(*text, error);
    if (!rows) {
        // The argument is put together before the lambda overwrites `error`, so the parser's
        // reason survives inside the new message.
        return why("is damaged: " + error);
    }
    // Rows and individuals are matched by position alone, so equal counts are needed before the
    // loop may index one by the other.
    if (rows->size() != people.individuals.size()) {
        return why("lists " + std::to_string(rows->size()) + " individuals where " +
                   platform::shown(people.nameFile) + " holds " +
                   std::to_string(people.individuals.size()) + ": it belongs to another database");
    }
    for (std::size_t i = 0; i < rows->size(); ++i) {
        auto& person = people.individuals[i];
        const auto& row = (*rows)[i];
        // The list holds UTF-8 and the NAME record the PC character set, so the record's surname
        // is converted first; trailing blanks do not count as a difference.
        if (platform::withoutTrailingBlanks(row.surname) !=
            platform::codePage437ToUtf8(person.record.surname.trimmed())) {
            return why("names another surname for ID " + std::to_string(row.id) + " than " +
                       platform::shown(people.nameFile) + ": it belongs to another database");
        }
        // A later row can still fail after this has filled some individuals; loadPeople then drops
        // the whole People.
        person.xref = row.xref;
    }
    people.hasXrefs = true;
    return true;
}

} // namespace

std::optional<People> loadPeople(const std::filesystem::path& nameFile, std::string& error) {
    if (auto why = whyNotPlain(nameFile); !why.empty()) {
        error = std::move(why);
        return std::nullopt;
    }
    if (auto why = whyNoFileName(nameFile); !why.empty()) {
        error = "NAME file " + platform::shown(nameFile) + ": " + why;
        return std::nullopt;
    }
    // Declared before `db`, which is built on it, so that it is destroyed after it.
    platform::FileHandles files;
    database::Database db(files);
    const auto opened = database::openNameFile(platform::FixedText::of(nameFile.string()), db);
    if (!opened) {
        error = "NAME file " + platform::shown(nameFile) + ": " + opened.reason;
        return std::nullopt;
    }
    People people;
    people.nameFile = nameFile;
    people.individuals.reserve(static_cast<std::size_t>(db.individualCount));
    // IDs start at 1 and are added without gaps, which keeps ID n at index n - 1. The counter is
    // an int, so it can step past 32767, the largest 16-bit ID, and end the loop.
    for (int id = 1; id <= db.individualCount; ++id) {
        people.individuals.push_back(
            {id, database::readIndividual(db, static_cast<std::int16_t>(id)), ""});
    }
    if (!takeXrefs(nameFile.parent_path() / dbkit::PeopleListName, people, error)) {
        return std::nullopt;
    }
    return people;
}

// Reduces the words to search keys and keeps each individual whose name key contains all of them.
// A key may match inside a longer word: "muller" also finds a name that holds "mullers".
std::vector<int> idsNamed(const People& people, std::span<const std::string> words) {
    // A name given in quotes is its words.
    std::vector<std::string> keys;
    for (const auto& given : words) {
        const auto key = searchKey(given);
        for (std::size_t start = 0; start < key.size();) {
            // Without a further blank, find gives npos and the minimum turns it into the end of
            // the key. For "a  b" the pieces are "a", an empty one between the two blanks, which
            // is skipped, and "b"; then start is 5, past the size of 4, and the loop ends.
            const auto end = std::min(key.find(' ', start), key.size());
            if (end > start) {
                keys.push_back(key.substr(start, end - start));
            }
            start = end + 1;
        }
    }
    std::vector<int> ids;
    // all_of is true for an empty range, so without this return a search for blanks alone would
    // list everyone.
    if (keys.empty()) {
        return ids;
    }
    for (const auto& person : people.individuals) {
        const auto name = nameKey(person.record);
        if (std::all_of(keys.begin(), keys.end(), [&](const std::string& key) {
                return name.find(key) != std::string::npos;
            })) {
            ids.push_back(person.id);
        }
    }
    return ids;
}

std::string wordsAsGiven(std::span<const std::string> words) {
    std::string text;
    for (const auto& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

int idOfXref(const People& people, std::string_view xref) {
    // The length check keeps a single "@" from counting as both signs. "@I12@" becomes "I12", and
    // "@@" becomes empty.
    if (xref.size() >= 2 && xref.front() == '@' && xref.back() == '@') {
        xref = xref.substr(1, xref.size() - 2);
    }
    for (const auto& person : people.individuals) {
        // An empty search must not match, since individuals without a cross-reference hold an
        // empty one. With duplicates, the lowest ID wins.
        if (!xref.empty() && person.xref == xref) {
            return person.id;
        }
    }
    return 0;
}

} // namespace qdb
