#pragma once

#include "database/database.hpp"
#include "report/list_order.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace exports {

// The IDs a report lists, in its order, without running the report: the INDEX file's entries
// (the file open in `db`) or ID order, each listed where its mark in `marks` (entries 0 to
// individualCount + 1) is not 0. An ID the index holds twice is listed twice, as the report
// lists it.
std::vector<std::int16_t> listOrder(database::Database& db, std::span<const std::int16_t> marks,
                                    report::ListOrder order);

} // namespace exports
