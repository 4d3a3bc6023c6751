#include "export/list_order.hpp"

#include "report/listed_ids.hpp"

#include <algorithm>

namespace exports {

std::vector<std::int16_t> listOrder(database::Database& db, std::span<const std::int16_t> marks,
                                    report::ListOrder order) {
    const int count = db.individualCount;
    // The report's table has entries 0 to count + 1; one outside it has no mark.
    const auto table = std::min(marks.size(), static_cast<std::size_t>(count < 0 ? 0 : count) + 2);
    std::vector<std::int16_t> ids;
    report::forEachListedId(db, marks.first(table), count, order,
                            [&](std::int16_t id) { ids.push_back(id); });
    return ids;
}

} // namespace exports
