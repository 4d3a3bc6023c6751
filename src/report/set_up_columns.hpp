#pragma once

#include "database/database.hpp"
#include "options/report_options.hpp"
#include "report/column_layout.hpp"
#include "report/list_order.hpp"
#include "report/report_request.hpp"

namespace report {

// The columns the options and, in INDEX order, the index's key columns ask for, in their order,
// with their widths and first gaps. A key column switches its date or sex option on for the
// run.
ColumnLayout chooseColumns(options::ReportOptions& options, ListOrder order,
                           const database::IndexState& index);

struct [[nodiscard]] ColumnFit {
    bool fitted = true;
    // When the line did not fit: the page width and the width it needs, margins included.
    int pageWidth = 0;
    int neededWidth = 0;
};

// Fits the line to the page width less the margins: moves the phone and address to a line of
// their own when that is not enough, and when even that does not fit goes on with a wider line
// or refuses as `widePage` says; spreads what is spare over the gaps. A refused layout is left
// half fitted: set it up again from chooseColumns.
ColumnFit fitColumnsToPage(const options::ReportOptions& options, ColumnLayout& layout,
                           WidePage widePage);

// The heading line, the name column's start and the address line's indent.
void buildHeadingLine(const options::ReportOptions& options, ColumnLayout& layout);

// All three for a report run. Not fitted only when the line is too wide and `widePage` refuses
// it.
ColumnFit setUpColumns(options::ReportOptions& options, ListOrder order,
                       const database::IndexState& index, WidePage widePage, ColumnLayout& layout);

} // namespace report
