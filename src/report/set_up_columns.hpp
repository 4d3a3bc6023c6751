#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "options/report_options.hpp"
#include "report/column_layout.hpp"
#include "report/list_order.hpp"

namespace report {

// The columns the options and, in INDEX order, the index's key columns ask for, in their order,
// with their widths and first gaps. A key column switches its date or sex option on for the
// run.
ColumnLayout chooseColumns(options::ReportOptions& options, ListOrder order,
                           const database::IndexState& index);

// Fits the line to the page width less the margins: moves the phone and address to a line of
// their own when that is not enough and asks whether to go on with a wider line when even that
// does not fit; spreads what is spare over the gaps. False when the user does not go on.
bool fitColumnsToPage(forms::Console& console, const options::ReportOptions& options,
                      ColumnLayout& layout);

// The heading line, the name column's start and the address line's indent.
void buildHeadingLine(const options::ReportOptions& options, ColumnLayout& layout);

// All three for a report run. False only when the line is too wide and the user does not go
// on.
bool setUpColumns(forms::Console& console, options::ReportOptions& options, ListOrder order,
                  const database::IndexState& index, ColumnLayout& layout);

} // namespace report
