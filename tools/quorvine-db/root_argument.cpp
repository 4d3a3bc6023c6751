/*
 * Turns the words that name an individual into an ID by trying three readings in turn: a lone word
 * of digits as an ID, a lone word starting with @ as a cross-reference, and whatever is left as
 * words of a name. The first reading needs only the count passed in, so the people list is loaded
 * just for the other two. A refusal returns 0 and puts its reason in the caller's string.
 */
#include "root_argument.hpp"

#include "dbkit/people_list.hpp"
#include "people_lookup.hpp"
#include "people_table.hpp"
#include "platform/shown_text.hpp"

#include <algorithm>
#include <charconv>

namespace qdb {
namespace {

bool isNumber(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::int16_t chooseRoot(std::span<const std::string> words, const std::filesystem::path& nameFile,
                        std::int16_t count, std::ostream& candidates, std::string& refusal) {
    const auto refused = [&](std::string why) {
        refusal = std::move(why);
        return std::int16_t{0};
    };
    if (words.empty()) {
        return refused("no individual named");
    }
    const auto& first = words.front();
    if (words.size() == 1 && isNumber(first)) {
        int id = 0;
        const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), id);
        // A number too long for an int is caught by ec, and the bound by count, itself 16 bits
        // wide, keeps the cast below lossless. With a count of 300, "007" gives 7 while "0" and
        // "301" are refused.
        if (ec != std::errc() || id < 1 || id > count) {
            return refused("no individual " + first + " in " + platform::shown(nameFile) +
                           " (it holds " + std::to_string(count) + ")");
        }
        return static_cast<std::int16_t>(id);
    }
    const auto people = loadPeople(nameFile, refusal);
    if (!people) {
        return 0;
    }
    if (words.size() == 1 && first.starts_with("@")) {
        if (!people->hasXrefs) {
            return refused("no " + std::string(dbkit::PeopleListName) + " beside " +
                           platform::shown(nameFile) + " to look up " + platform::shown(first) +
                           " in (the import writes one); give the ID");
        }
        if (const int id = idOfXref(*people, first); id > 0) {
            return static_cast<std::int16_t>(id);
        }
        return refused("no individual " + platform::shown(first) + " in " +
                       platform::shown(nameFile.parent_path() / dbkit::PeopleListName));
    }
    // Digits beside another word also end up here, since the ID reading takes a single word: "12
    // Smith" is looked up as a name.
    const auto ids = idsNamed(*people, words);
    if (ids.size() == 1) {
        return static_cast<std::int16_t>(ids.front());
    }
    const auto asked = "\"" + platform::shown(wordsAsGiven(words)) + "\"";
    if (ids.empty()) {
        return refused("no one's name in " + platform::shown(nameFile) + " holds " + asked);
    }
    printPeople(candidates, *people, ids);
    return refused(std::to_string(ids.size()) + " names hold " + asked +
                   ": give the ID or the @XREF@ of one; nothing written");
}

} // namespace qdb
