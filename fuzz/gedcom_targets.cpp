// The GEDCOM reader on any bytes, then the files, the index and the work file it would make.
#include "dbkit/database_writer.hpp"
#include "dbkit/name_index.hpp"
#include "dbkit/work_builder.hpp"
#include "gedcom/gedcom_import.hpp"
#include "targets.hpp"

#include <string_view>

namespace fuzzing {

// Opened when the import would write the files: the reader took the input and its family
// can be numbered in the files.
Outcome runGedcom(platform::ByteSpan input) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    const auto imported = gedcom::readGedcom(bytes);
    if (imported.failure) {
        return Outcome::Refused;
    }
    dbkit::WriteOptions options;
    options.shareRecords = true;
    if (!dbkit::encodeDatabase(imported.family, options).image) {
        return Outcome::Refused;
    }
    dbkit::encodeIndex(dbkit::indexByName(imported.family));
    const auto work = dbkit::buildWork(dbkit::lineageOf(imported.family), imported.rootId);
    return dbkit::encodeWork(work.spec).image ? Outcome::Opened : Outcome::Refused;
}

} // namespace fuzzing
