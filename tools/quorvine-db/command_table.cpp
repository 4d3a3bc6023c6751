#include "command_table.hpp"

#include "dump_command.hpp"
#include "session_command.hpp"
#include "setup_table_command.hpp"

#include <array>

namespace qdb {

std::span<const Command* const> commandTable() {
    static const std::array table{
        &sessionCommand,
        &setupTableCommand,
        &dumpCommand,
    };
    return table;
}

} // namespace qdb
