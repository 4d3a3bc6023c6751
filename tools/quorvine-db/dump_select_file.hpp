#pragma once

#include "dump_output.hpp"
#include "name_context.hpp"

namespace qdb {

// Shows the SELECT work file's header, each rule field by field and the marks as ID ranges per
// mark value; with the NAME file known, checks the stamp and the set's size against it. False
// when the file cannot be read.
bool dumpSelectFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump);

} // namespace qdb
