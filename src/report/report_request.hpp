#pragma once

#include "kinship/relative_index.hpp"
#include "options/report_options.hpp"
#include "report/list_order.hpp"

#include <string>

namespace report {

// The printer parameters as the program holds them while it runs.
struct PrinterGeometry {
    int formsWidth = 0;
    int formsLength = 0;
    int formsOffset = 0;
};

// The page-range answers: asked at each run, kept from run to run until the program ends.
struct PageRange {
    int firstPageToPrint = 0; // 0: from the beginning
    bool onlyOddPages = false;
    bool onlyEvenPages = false;
};

// What to do when even the phone and address on a line of their own leave the line wider than
// the page: go on with the wider line (a device cuts it at its width), or refuse the report.
enum class WidePage { GoOn, Refuse };

// Everything a report run is asked for: the answers the F5 questions give, as values.
struct ReportRequest {
    ListOrder order = ListOrder::IdSequence;
    // Decoded for this order (see reportOptionsFor); the key columns of an INDEXed list switch
    // some on for the run.
    options::ReportOptions options;
    PageRange pages;
    WidePage widePage = WidePage::Refuse;
    // Centred under the product line up to its first two blanks.
    std::string title;
    // Today as the product line shows it, "22 Dec 2026".
    std::string today;
    PrinterGeometry printer;
    // Read only when options.PREL holds; an empty index finds no relation.
    kinship::RelativeIndex relatives;
};

} // namespace report
