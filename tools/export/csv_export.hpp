#pragma once

#include "export/export_output.hpp"
#include "export/export_set.hpp"

#include <functional>
#include <span>
#include <string>

namespace exports {

// What a list export (CSV, the web page) walks: the set, the IDs in the chosen order, and the
// relationship word of an individual when the work file's root is known (empty otherwise).
struct ListSource {
    const ExportSet& set;
    std::span<const std::int16_t> order;
    std::function<std::string(const ExportPerson&)> relationship;
};

// A header row and one row per individual of the order that the set holds.
void csvExport(const ListSource& source, ExportOutput& output);
std::string csvExport(const ListSource& source);

} // namespace exports
