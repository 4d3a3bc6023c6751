#pragma once

#include "command.hpp"
#include "export/living_policy.hpp"
#include "option_words.hpp"
#include "report/list_order.hpp"

#include <string>

namespace qdb {

enum class ExportFormat { Csv, Gedcom, Html };

struct ExportArguments {
    std::string db;
    std::string selectFile; // empty: everyone
    ExportFormat format = ExportFormat::Csv;
    report::ListOrder order = report::ListOrder::IdSequence;
    exports::LivingPolicy living = exports::LivingPolicy::Keep;
    std::string title = "Search/Select Listing";
    std::string output = "-"; // "-" is standard output
    bool force = false;
};

// `usage` when the words are not the command's: an unknown option or value, a missing
// --format, or not exactly one DB; `error` for a title that is not UTF-8 text. --living
// defaults to keep for CSV and mask otherwise.
using ExportParse = ParsedArguments<ExportArguments>;
[[nodiscard]] ExportParse parseExportArguments(Arguments args);

} // namespace qdb
