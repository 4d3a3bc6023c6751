#pragma once

#include "dbkit/database_writer.hpp"
#include "gedcom/gedcom_import.hpp"

namespace gedcom {

// Leaves out of the imported family what its MISC and ADDRESS files cannot number (see
// dbkit::makeRoomForItems for what goes first), and logs each with whose it was.
void leaveOutItemsWithoutNumbers(GedcomImport& imported, const dbkit::WriteOptions& options);

} // namespace gedcom
