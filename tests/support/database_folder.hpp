#pragma once

#include "database/database.hpp"
#include "dbkit/session_defaults.hpp"
#include "platform/file_handles.hpp"
#include "session/session_block.hpp"
#include "support/temp_dir.hpp"

namespace testing_support {

// What a caller of an engine holds, with no console: a fresh folder made the working folder,
// the default session block, whose file names stand for files there, and a database over
// file handles not opened yet.
struct DatabaseFolder {
    TempDir folder;
    WorkingDirectory here{folder.path()};
    session::SessionBlock block = dbkit::defaultSessionBlock();
    platform::FileHandles files;
    database::Database db{files};
};

} // namespace testing_support
