/*
 * Checks an INDEX file against the open NAME file, turns its header into db.index and then serves
 * its entries by position. The NAME file must be opened first, because its stamp and individual
 * count are compared here. Once the header is decoded, the file is reopened with 2-byte records,
 * and indexEntry relies on that record length and on headerRecords.
 */
#include "database/index_file.hpp"

#include "database/open_record_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace database {
namespace {

constexpr int SexKey = 7;
constexpr int KeyListEnd = 8;

// Key lists that do not end with code 8 number the codes above 4 one lower.
void translateKeyCodes(IndexState& index) {
    // The empty list must return first, since keyCode(0) would index before the array. A list 6, 2
    // does not end with 8 and becomes 7, 2; a list 7, 8 stays as it is.
    if (index.keyCount == 0 || index.keyCode(index.keyCount) == KeyListEnd) {
        return;
    }
    for (int i = 0; i < index.keyCount; ++i) {
        auto& code = index.keyCodes[static_cast<std::size_t>(i)];
        if (code > 4) {
            ++code;
        }
    }
}

// Sex and a second key make two key columns; any other key list one, or none.
int keyColumnsOf(const IndexState& index) {
    if (index.keyCount <= 1) {
        return index.keyCount;
    }
    // Compares translated codes, so translateKeyCodes must have run before.
    return index.keyCode(1) == SexKey ? 2 : 1;
}

} // namespace

OpenResult openIndexFile(const platform::FixedText& storedName, Database& db,
                         WhenIncomplete incomplete) {
    // Reset first, so a failed open leaves no keys or entry count from an earlier file.
    db.index = IndexState{};
    auto& file = db.files.index;
    const auto unable = [&](std::string reason) {
        file.close();
        return OpenResult::failure(OpenOutcome::Unreadable, 23,
                                   unableToOpen("Unable to Open File ", storedName),
                                   AfterKey::KeepStatus, std::move(reason));
    };
    std::string reason;
    if (!openAndReadHeader(file, storedName, index_layout::HeaderRecordLength, db.indexBuffer,
                           reason)) {
        return unable(std::move(reason));
    }
    const auto header = IndexHeader::from(db.indexBuffer);
    if (header.fileType != index_layout::FileType) {
        return OpenResult::failure(OpenOutcome::Invalid, 30, "Invalid INDEX File...",
                                   AfterKey::KeepStatus, "not an INDEX file");
    }
    if (header.fileStamp != db.fileStamp) {
        return OpenResult::failure(OpenOutcome::Unmatched, 25, "Unmatched NAME & INDEX Files...",
                                   AfterKey::KeepStatus, UnmatchedReason);
    }
    // Set before the incomplete check, because the caller may need it while the question is being
    // asked.
    db.index.husbandSurnameFlag = header.husbandSurname();
    // A damaged length below the fixed part holds no keys; only 7 key words are read.
    const int keys = std::max(0, (header.headerLengthBytes() - index_layout::FixedHeaderBytes) / 2);

    // Returns before the keys are decoded and the entry count is stored; the second call with
    // Continue starts again from the header.
    if (db.individualCount > header.entryCount && incomplete == WhenIncomplete::Ask) {
        return OpenResult::failure(OpenOutcome::IncompleteIndex, 14,
                                   "INDEX File is incomplete...Continue (Y/N)?",
                                   AfterKey::KeepStatus,
                                   "it lists " + std::to_string(header.entryCount) + " of the " +
                                       std::to_string(db.individualCount) + " individuals");
    }
    db.index.keyCount = std::min(keys, index_layout::MaxKeys);
    for (int i = 0; i < db.index.keyCount; ++i) {
        // Unsigned before the shift, so a high byte of 0x80 or more does not turn into a negative
        // code. The word 0x0702 gives code 7.
        const auto word = static_cast<std::uint16_t>(header.keyWords[static_cast<std::size_t>(i)]);
        db.index.keyCodes[static_cast<std::size_t>(i)] = word >> 8;
    }
    translateKeyCodes(db.index);
    errno = 0;
    if (!file.reopen(index_layout::EntryRecordLength)) {
        return unable(errno != 0 ? std::strerror(errno) : "cannot be read");
    }
    // Uses the uncapped key count, as entries start after all key words, even those beyond the
    // seventh. A header length of 18 gives 2 keys and 9 header records, so entry 1 is record 10.
    db.index.headerRecords =
        (index_layout::FixedHeaderBytes + 2 * keys) / index_layout::EntryRecordLength;
    db.index.entryCount = header.entryCount;
    db.index.keyColumns = keyColumnsOf(db.index);
    return OpenResult::success();
}

std::int16_t indexEntry(Database& db, long i) {
    // A position below 1 would land in the header and return its words as IDs.
    if (i < 1 || !db.files.index.read(db.index.headerRecords + i, db.indexBuffer)) {
        return 0;
    }
    return platform::readInt16(db.indexBuffer, 0);
}

} // namespace database
