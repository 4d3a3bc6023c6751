/*
 * Opens the MISC file by testing readability, then kind, then stamp, and later reads its items
 * into the same db.miscBuffer that held the header.
 */
#include "database/misc_file.hpp"

#include "database/open_record_file.hpp"

#include <string>

namespace database {

OpenResult openMiscFile(const platform::FixedText& storedName, Database& db) {
    std::string reason;
    if (!openAndReadHeader(db.files.misc, storedName, misc_layout::RecordLength, db.miscBuffer,
                           reason)) {
        return OpenResult::failure(OpenOutcome::Unreadable, 22,
                                   unableToOpen("Unable to open file ", storedName),
                                   AfterKey::KeepStatus, std::move(reason));
    }
    const auto header = MiscHeader::from(db.miscBuffer);
    if (header.fileType != misc_layout::FileType) {
        return OpenResult::failure(OpenOutcome::Invalid, 30, "Invalid MISC File...",
                                   AfterKey::ClearStatus, "not a MISC file");
    }
    // db.fileStamp is set by openNameFile, so the NAME file has to be opened first.
    if (header.fileStamp != db.fileStamp) {
        return OpenResult::failure(OpenOutcome::Unmatched, 25, "Unmatched NAME & MISC Files...",
                                   AfterKey::KeepStatus, UnmatchedReason);
    }
    return OpenResult::success();
}

void readMisc(Database& db, std::int16_t n) {
    // Record 1 is the header, so item 3 is record 4, and item 0 would read the header as data.
    // Zeros stand in for a failed read, and their links of 0 end a chain.
    if (n < 1 || !db.files.misc.read(n + 1L, db.miscBuffer)) {
        db.miscBuffer.assign(misc_layout::RecordLength, 0);
    }
}

} // namespace database
