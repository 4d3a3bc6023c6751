#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "options/report_options.hpp"
#include "report/column_layout.hpp"
#include "report/list_order.hpp"
#include "report/report_request.hpp"

#include <optional>

namespace report {

// The columns set up as the report's engine sets them up, asking "Page Width is ... but ... is
// required...Continue (Y/N)" when even the phone and address on a line of their own leave the
// line too wide. The wide-page answer for the request, or none when the user does not go on
// (the layout is then left as it stood at the question).
std::optional<WidePage> setUpColumnsAsking(forms::Console& console, options::ReportOptions& options,
                                           ListOrder order, const database::IndexState& index,
                                           ColumnLayout& layout);

} // namespace report
