// The GEDCOM reader on any bytes, then the files and the work file it would make.
#include "dbkit/database_writer.hpp"
#include "dbkit/name_index.hpp"
#include "dbkit/work_builder.hpp"
#include "gedcom/gedcom_import.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The reader is the gate: only a family it accepted reaches the encoders, and a refused input ends
// at once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto imported = gedcom::readGedcom(bytes);
    if (imported.failure) {
        return 0;
    }
    dbkit::WriteOptions options;
    options.shareRecords = true;
    const auto images = dbkit::encodeDatabase(imported.family, options);
    const auto index = dbkit::encodeIndex(dbkit::indexByName(imported.family));
    // The lineage is taken from the imported family, and the work is built around the root the
    // import chose.
    const auto work = dbkit::buildWork(dbkit::lineageOf(imported.family), imported.rootId);
    const auto file = dbkit::encodeWork(work.spec);
    // Both arms give 0; the condition only reads the results.
    return images.image && file.image && index.recordCount() > 0 ? 0 : 0;
}
