#pragma once

#include "database/database.hpp"
#include "database/open_result.hpp"
#include "database_location.hpp"
#include "platform/file_handles.hpp"

#include <string>
#include <string_view>

namespace qdb {

// The family files of a located database as one command holds them open.
struct DatabaseFiles {
    explicit DatabaseFiles(const DatabaseLocation& where) : location(where) {}

    const DatabaseLocation& location;
    platform::FileHandles files;
    database::Database db{files};

    using Open = database::OpenResult (*)(const platform::FixedText&, database::Database&);
    // Opens the file the block names at `entry`; empty when it opened, else one line: "NAME
    // file DIR/NAME.DAT: why".
    std::string open(int entry, std::string_view kind, Open opener);
};

} // namespace qdb
