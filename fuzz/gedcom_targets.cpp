// The GEDCOM reader on any bytes, then the files, the index and the work file it would make.
#include "dbkit/database_writer.hpp"
#include "dbkit/name_index.hpp"
#include "dbkit/work_builder.hpp"
#include "gedcom/gedcom_import.hpp"
#include "targets.hpp"

#include <string_view>

namespace fuzzing {

bool runGedcom(platform::ByteSpan input) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    const auto imported = gedcom::readGedcom(bytes);
    if (imported.failure) {
        return true;
    }
    dbkit::WriteOptions options;
    options.shareRecords = true;
    dbkit::encodeDatabase(imported.family, options);
    dbkit::encodeIndex(dbkit::indexByName(imported.family));
    const auto work = dbkit::buildWork(dbkit::lineageOf(imported.family), imported.rootId);
    dbkit::encodeWork(work.spec);
    return true;
}

} // namespace fuzzing
