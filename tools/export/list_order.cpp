#include "export/list_order.hpp"

#include "database/index_file.hpp"

#include <algorithm>

namespace exports {

std::vector<std::int16_t> listOrder(database::Database& db, std::span<const std::int16_t> marks,
                                    report::ListOrder order) {
    const bool indexed = order == report::ListOrder::IndexedList;
    const int count = db.individualCount;
    const auto entries = db.index.entryCount;
    // The report's table has entries 0 to count + 1; one outside it has no mark.
    const auto table = std::min(marks.size(), static_cast<std::size_t>(count < 0 ? 0 : count) + 2);
    std::vector<std::int16_t> ids;
    for (int position = 1; position <= count; ++position) {
        const std::int16_t id = indexed && position <= entries
                                    ? database::indexEntry(db, position)
                                    : static_cast<std::int16_t>(position);
        if (id >= 1 && static_cast<std::size_t>(id) < table &&
            marks[static_cast<std::size_t>(id)] != 0) {
            ids.push_back(id);
        }
    }
    return ids;
}

} // namespace exports
