/*
 * Orders a family's people by name and hands the sorted IDs on as an IndexSpec. The folded keys
 * are made once for each person before the sort, as the comparison runs many times. The names
 * themselves stay in the family and are looked up by ID only to break ties.
 */
#include "dbkit/name_index.hpp"

#include <algorithm>
#include <array>
#include <tuple>

namespace dbkit {
namespace {

// The plain letters of bytes 80 to A5; 0 where the byte is no letter.
constexpr std::array<const char*, 38> Folded = {
    "C", "U",     "E",     "A",     "A",     "A",  "A", "C", "E", "E", "E", "I", "I",
    "I", "A",     "A",     "E",     "AE",    "AE", "O", "O", "O", "U", "U", "Y", "O",
    "U", nullptr, nullptr, nullptr, nullptr, "F",  "A", "I", "O", "U", "N", "N"};
constexpr unsigned char SharpS = 0xE1;

} // namespace

std::string collationKey(std::string_view pcText) {
    const auto end = pcText.find_last_not_of(' ');
    // A name of blanks alone has no last non-blank and gives an empty key.
    pcText = end == std::string_view::npos ? std::string_view() : pcText.substr(0, end + 1);
    std::string key;
    key.reserve(pcText.size());
    for (const char c : pcText) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'a' && byte <= 'z') {
            key += static_cast<char>(byte - 'a' + 'A');
        } else if (byte >= 0x80 && byte < 0x80 + Folded.size() && Folded[byte - 0x80]) {
            // May add two letters: byte 91 gives AE. Bytes 9B to 9E have no entry and are kept as
            // they are.
            key += Folded[byte - 0x80];
        } else if (byte == SharpS) {
            key += "SS";
        } else {
            key += c;
        }
    }
    return key;
}

IndexSpec indexByName(const Family& family, const database::FileStamp& stamp) {
    struct Entry {
        std::string surnameKey;
        std::string givenKey;
        std::int16_t id;
    };
    std::vector<Entry> entries;
    entries.reserve(family.people.size());
    for (std::size_t i = 0; i < family.people.size(); ++i) {
        const auto& p = family.people[i];
        entries.push_back(
            {collationKey(p.surname), collationKey(p.given), static_cast<std::int16_t>(i + 1)});
    }
    // Returns a reference because std::tie takes only lvalues, and to spare copying a Person at
    // each comparison.
    auto stored = [&](std::int16_t id) -> const Person& {
        return family.people[static_cast<std::size_t>(id - 1)];
    };
    // The ID comes last so that no two entries compare equal; std::sort is not stable and could
    // otherwise leave namesakes in either order.
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        return std::tie(a.surnameKey, a.givenKey, stored(a.id).surname, stored(a.id).given, a.id) <
               std::tie(b.surnameKey, b.givenKey, stored(b.id).surname, stored(b.id).given, b.id);
    });
    IndexSpec index;
    index.keyCodes = {1};
    index.stamp = stamp;
    for (const auto& entry : entries) {
        index.entries.push_back(entry.id);
    }
    return index;
}

} // namespace dbkit
