#include "database/name_file.hpp"

#include "database/file_messages.hpp"
#include "database/open_record_file.hpp"
#include "forms/status_line.hpp"

namespace database {

bool openNameFile(forms::Console& console, const platform::FixedText& storedName, Database& db,
                  bool interactive) {
    db.individualCount = 0;
    // At start-up the NAME file is opened silently: a missing or invalid file just means no base.
    forms::useElement(console, session::element::Normal);
    if (!openAndReadHeader(db.files.name, storedName, name_layout::RecordLength, db.nameBuffer)) {
        if (interactive) {
            showOpenFailure(console, 25, unableToOpen("Unable to open file ", storedName),
                            AfterKey::KeepStatus);
        }
        return false;
    }
    const auto header = NameHeader::from(db.nameBuffer);
    if (header.fileType != name_layout::FileType) {
        if (interactive) {
            showOpenFailure(console, 30, "Invalid NAME File...", AfterKey::KeepStatus);
        }
        return false;
    }
    // A negative count can only come from a damaged header; it sizes tables, so it counts as
    // an empty file.
    db.individualCount = header.individualCount > 0 ? header.individualCount : 0;
    db.fileStamp = header.fileStamp;
    return true;
}

IndividualRecord readIndividual(Database& db, std::int16_t id) {
    if (id < 1 || id > db.individualCount || !db.files.name.read(id + 1L, db.nameBuffer)) {
        db.nameBuffer.assign(name_layout::RecordLength, 0);
    }
    return IndividualRecord::from(db.nameBuffer);
}

NameHeader readNameHeader(Database& db) {
    if (!db.files.name.read(1, db.nameBuffer)) {
        db.nameBuffer.assign(name_layout::RecordLength, 0);
    }
    return NameHeader::from(db.nameBuffer);
}

} // namespace database
