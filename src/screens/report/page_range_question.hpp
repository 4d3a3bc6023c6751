#pragma once

#include "forms/console.hpp"
#include "options/report_options.hpp"
#include "report/report_request.hpp"

namespace report {

// The odd/even and first-page questions; Escape ends them with the earlier answers kept.
void askPageRange(forms::Console& console, const options::ReportOptions& options, PageRange& range);

} // namespace report
