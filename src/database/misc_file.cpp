#include "database/misc_file.hpp"

#include "database/file_messages.hpp"
#include "database/open_record_file.hpp"

namespace database {

bool openMiscFile(forms::Console& console, const platform::FixedText& storedName, Database& db) {
    if (!openAndReadHeader(db.files.misc, storedName, misc_layout::RecordLength, db.miscBuffer)) {
        showOpenFailure(console, 22, unableToOpen("Unable to open file ", storedName),
                        AfterKey::KeepStatus);
        return false;
    }
    const auto header = MiscHeader::from(db.miscBuffer);
    if (header.fileType != misc_layout::FileType) {
        showOpenFailure(console, 30, "Invalid MISC File...", AfterKey::ClearStatus);
        return false;
    }
    if (header.fileStamp != db.fileStamp) {
        showOpenFailure(console, 25, "Unmatched NAME & MISC Files...", AfterKey::KeepStatus);
        return false;
    }
    return true;
}

void readMisc(Database& db, std::int16_t n) {
    if (n < 1 || !db.files.misc.read(n + 1L, db.miscBuffer)) {
        db.miscBuffer.assign(misc_layout::RecordLength, 0);
    }
}

} // namespace database
