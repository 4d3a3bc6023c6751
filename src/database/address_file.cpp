/*
 * Opens the ADDRESS file, reads its records by item number and chooses between an individual's own
 * address and the couple's. The open compares stamps, so db.fileStamp must already be set from the
 * NAME file. It also stores the layout version by which db.address() later decodes the buffer. The
 * residence functions pass item numbers down to latestResidenceAmong, and findLatestResidence then
 * loads the winner.
 */
#include "database/address_file.hpp"

#include "database/misc_file.hpp"
#include "database/open_record_file.hpp"
#include "database/record_views.hpp"

#include <cerrno>
#include <cstring>
#include <string>

namespace database {
namespace {

// The header's first record tells the layout; the file is then read with that layout's
// record length from the header on.
bool openInItsLayout(Database& db, const platform::FixedText& storedName, std::string& reason) {
    auto& file = db.files.address;
    // The short length is enough here: the version word sits at byte 1 in both layouts.
    if (!openAndReadHeader(file, storedName, address_layout::ShortRecordLength, db.addressBuffer,
                           reason)) {
        return false;
    }
    const auto layout = addressLayoutOf(AddressHeader::from(db.addressBuffer).layoutVersion);
    // Cleared so that an older error is not reported as the reason.
    errno = 0;
    // The reopen must come before the read, so that a wide file's header is read again at 152
    // bytes instead of 108.
    if ((layout == AddressLayout::Wide && !file.reopen(address_layout::WideRecordLength)) ||
        !file.read(1, db.addressBuffer)) {
        reason = errno != 0 ? std::strerror(errno) : "cannot be read";
        return false;
    }
    return true;
}

} // namespace

OpenResult openAddressFile(const platform::FixedText& storedName, Database& db) {
    std::string reason;
    if (!openInItsLayout(db, storedName, reason)) {
        db.files.address.close();
        return OpenResult::failure(OpenOutcome::Unreadable, 22,
                                   unableToOpen("Unable to open file ", storedName),
                                   AfterKey::ClearStatus, std::move(reason));
    }
    const auto header = AddressHeader::from(db.addressBuffer);
    if (header.fileType != address_layout::FileType) {
        return OpenResult::failure(OpenOutcome::Invalid, 28, "Invalid ADDRESS File...",
                                   AfterKey::ClearStatus, "not an ADDRESS file");
    }
    if (header.fileStamp != db.fileStamp) {
        return OpenResult::failure(OpenOutcome::Unmatched, 23, "Unmatched NAME & ADDRESS Files...",
                                   AfterKey::KeepStatus, UnmatchedReason);
    }
    // Set only after every check has passed, so a failed open keeps the earlier version.
    db.layoutVersion = header.layoutVersion;
    return OpenResult::success();
}

void readAddressBytes(Database& db, std::int16_t n) {
    auto& file = db.files.address;
    // Record 1 is the header, so item 5 is record 6, and item 0 must be refused or it would yield
    // the header. A refused or failed read leaves a zeroed record, whose dates are empty.
    if (n < 1 || !file.read(n + 1L, db.addressBuffer)) {
        db.addressBuffer.assign(static_cast<std::size_t>(file.recordLength()), 0);
    }
}

AddressRecord readAddress(Database& db, std::int16_t n) {
    readAddressBytes(db, n);
    return db.address();
}

std::int16_t findLatestResidence(Database& db, const IndividualRecord& individual,
                                 std::int16_t marriageItem) {
    return findLatestResidence(db, individual.addressRec, marriageItem);
}

std::int16_t findLatestResidence(Database& db, std::int16_t ownItem, std::int16_t marriageItem) {
    const auto chosen = latestResidenceItem(db, ownItem, marriageItem);
    // On 0 no address is loaded, so callers must test the result before decoding the buffer.
    if (chosen > 0) {
        readAddressBytes(db, chosen);
    }
    return chosen;
}

std::int16_t latestResidenceItem(Database& db, std::int16_t ownItem, std::int16_t marriageItem) {
    // Without a marriage the couple item is 0, which leaves the own address as the only candidate.
    const std::int16_t couple =
        marriageItem > 0 ? marriageViewOf(db, marriageItem).addressRec() : 0;
    return latestResidenceBetween(db, ownItem, couple);
}

std::int16_t latestResidenceBetween(Database& db, std::int16_t ownItem, std::int16_t coupleItem) {
    // Own 1985/312 beats couple 1985/0, while two undated addresses give the couple's.
    return latestResidenceAmong([&db](std::int16_t n) { return addressRecordOf(db, n); }, ownItem,
                                coupleItem);
}

} // namespace database
