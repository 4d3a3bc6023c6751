#pragma once

#include "command.hpp"
#include "option_words.hpp"
#include "report/list_order.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace qdb {

// What to do when the columns need a wider page than the options give: go on with the lines
// as wide as they are (the answer Y), or fail as the answer N would end the run.
enum class WidePolicy { Cut, AskFails };

enum class PageParity { All, Odd, Even };

// The answers F5 asks for, given on the command line.
struct ReportArguments {
    std::string database;
    std::optional<std::string> select;
    std::optional<std::string> options;
    report::ListOrder order = report::ListOrder::IndexedList;
    std::int16_t firstPage = 0;
    PageParity parity = PageParity::All;
    // In the PC character set, as typed into the title field.
    std::optional<std::string> title;
    WidePolicy wide = WidePolicy::AskFails;
    std::string output = "-";
    bool force = false;

    bool toStandardOutput() const { return output == "-"; }
};

using ReportParse = ParsedArguments<ReportArguments>;
[[nodiscard]] ReportParse parseReportArguments(Arguments args);

} // namespace qdb
