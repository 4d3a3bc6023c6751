/*
 * Marks who is a parent and who is married, then scans the people in id order and returns the
 * first who has parents as well as children or a spouse. The first person with any relative is
 * remembered on the way as the fallback, so one scan settles both choices.
 */
#include "dbkit/default_root.hpp"

#include <vector>

namespace dbkit {

DefaultRoot defaultRoot(const Family& family) {
    const auto n = family.people.size();
    if (n == 0) {
        return {};
    }
    // Slot 0 stays unused, so a person's id indexes directly.
    std::vector<bool> parent(n + 1, false);
    std::vector<bool> married(n + 1, false);
    // An id of 0 or past the last person counts as no relative and never becomes an index.
    auto valid = [&](std::int16_t id) { return id > 0 && static_cast<std::size_t>(id) <= n; };
    for (const auto& person : family.people) {
        for (const auto id : {person.fatherId, person.motherId}) {
            if (valid(id)) {
                parent[static_cast<std::size_t>(id)] = true;
            }
        }
    }
    for (const auto& marriage : family.marriages) {
        // A marriage with one unusable id marks neither partner.
        if (valid(marriage.partner1Id) && valid(marriage.partner2Id)) {
            married[static_cast<std::size_t>(marriage.partner1Id)] = true;
            married[static_cast<std::size_t>(marriage.partner2Id)] = true;
        }
    }
    std::int16_t firstRelated = 0;
    for (std::size_t id = 1; id <= n; ++id) {
        const auto& person = family.people[id - 1];
        const bool hasParents = valid(person.fatherId) || valid(person.motherId);
        const bool hasFamily = parent[id] || married[id];
        if (hasParents && hasFamily) {
            return {static_cast<std::int16_t>(id),
                    "the first individual with parents and children or a spouse"};
        }
        if (firstRelated == 0 && (hasParents || hasFamily)) {
            firstRelated = static_cast<std::int16_t>(id);
        }
    }
    if (firstRelated > 0) {
        return {firstRelated, "the first individual with a relative: no one has both parents "
                              "and children or a spouse"};
    }
    return {1, "the first individual: no one has a relative"};
}

} // namespace dbkit
