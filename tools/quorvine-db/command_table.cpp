/*
 * Gathers the command objects of the included headers into one array and hands it out as a span of
 * pointers. The array is a function-local static, so the span stays valid after the call returns.
 */
#include "command_table.hpp"

#include "demo_command.hpp"
#include "dump_command.hpp"
#include "export_command.hpp"
#include "find_command.hpp"
#include "import_command.hpp"
#include "relatives_command.hpp"
#include "report_command.hpp"
#include "select_command.hpp"
#include "session_command.hpp"
#include "setup_table_command.hpp"
#include "work_file_command.hpp"

#include <array>

namespace qdb {

std::span<const Command* const> commandTable() {
    // clang-format off
    static const std::array table{
        &sessionCommand,
        &setupTableCommand,
        &dumpCommand,
        &demoCommand,
        &relativesCommand,
        &importCommand,
        &workFileCommand,
        &findCommand,
        &selectCommand,
        &reportCommand,
        &exportCommand,
    };
    // clang-format on
    return table;
}

} // namespace qdb
