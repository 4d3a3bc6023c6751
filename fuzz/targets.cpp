/*
 * One table pairs each target name with the function that runs it; targets() hands out the whole
 * table, and findTarget() searches it for an exact match.
 */
#include "targets.hpp"

#include <array>

namespace fuzzing {
namespace {

constexpr std::array<Target, 9> All{{
    {"name_file", runNameFile},
    {"address_file", runAddressFile},
    {"misc_file", runMiscFile},
    {"index_file", runIndexFile},
    {"relationship_work_file", runRelationshipWorkFile},
    {"session_block", runSessionBlock},
    {"printer_setup_table", runPrinterSetupTable},
    {"gedcom", runGedcom},
    {"whole_program", runWholeProgram},
}};

} // namespace

std::span<const Target> targets() {
    return All;
}

const Target* findTarget(std::string_view name) {
    for (const auto& target : All) {
        if (target.name == name) {
            // The pointer stays valid because the table has static storage.
            return &target;
        }
    }
    return nullptr;
}

} // namespace fuzzing
