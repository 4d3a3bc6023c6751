#pragma once

#include "database/database.hpp"
#include "database/open_result.hpp"
#include "platform/fixed_text.hpp"

#include <cstdint>
#include <functional>

namespace database {

// Opens the relationship work file as handle 4 and checks its stamp against the NAME file's.
OpenResult openRelationshipWorkFile(const platform::FixedText& storedName, Database& db);

// The individual the file was made for, named in the first list head.
std::int16_t readWorkRoot(Database& db);

struct WorkMember {
    int listIndex = 0;
    int blockIndex = 0; // generations below the list's common ancestor
    std::int16_t ancestorGeneration = 0;
    std::int16_t memberId = 0;
};

// Calls visit for every member record of every list, in file order.
void forEachMember(Database& db, const std::function<void(const WorkMember&)>& visit);

} // namespace database
