/*
 * Opens a work file of fixed-length records, accepts it only when its type, version and stamp fit,
 * and then walks its linked lists of members. Opening comes first, because the two readers go
 * straight to db.files.work and repeat none of those checks. All three functions read into the one
 * db.workBuffer, so a record's values are decoded into locals before the next read replaces them.
 */
#include "database/relationship_work_file.hpp"

#include "database/chain_guard.hpp"
#include "database/open_record_file.hpp"
#include "database/work_records.hpp"

#include <string>

namespace database {

OpenResult openRelationshipWorkFile(const platform::FixedText& storedName, Database& db) {
    std::string reason;
    if (!openAndReadHeader(db.files.work, storedName, work_layout::RecordLength, db.workBuffer,
                           reason)) {
        return OpenResult::failure(OpenOutcome::Unreadable, 25,
                                   unableToOpen("Unable to open file ", storedName),
                                   AfterKey::KeepStatus, std::move(reason));
    }
    const auto header = WorkHeader::from(db.workBuffer);
    // A SELECT work file carries another version byte and is refused here.
    if (header.fileType != work_layout::FileType ||
        header.fileVersion != work_layout::FileVersion) {
        return OpenResult::failure(OpenOutcome::Invalid, 29, "Invalid Work File...",
                                   AfterKey::KeepStatus, "not a relationship work file");
    }
    if (header.fileStamp != db.fileStamp) {
        return OpenResult::failure(OpenOutcome::Unmatched, 25, "Unmatched NAME & WORK Files...",
                                   AfterKey::KeepStatus, UnmatchedReason);
    }
    return OpenResult::success();
}

std::int16_t readWorkRoot(Database& db) {
    // An unreadable list head gives the same 0 as a stored root of 0.
    if (!db.files.work.read(work_layout::FirstListHeadRecord, db.workBuffer)) {
        return 0;
    }
    return WorkListHead::from(db.workBuffer).rootId;
}

void forEachMember(Database& db, const std::function<void(const WorkMember&)>& visit) {
    const auto& file = db.files.work;
    auto& buffer = db.workBuffer;
    const long records = file.recordCount();
    const auto readRecord = [&](long n) {
        if (!file.read(n, buffer)) {
            // A failed read becomes a record of zeros, which decodes as no next block and no
            // members, so a chain simply ends there.
            buffer.assign(work_layout::RecordLength, 0);
        }
        return platform::ByteSpan(buffer);
    };
    // Every block header and member record of a sound file is read once: a list that loops,
    // or a block whose members overlap another's, ends at the first record met again.
    VisitedRecords met;
    met.startWalk(records);
    // The record holds the last index, not a count: 4 means lists 0 to 4, with heads in records 3
    // to 7.
    const int lastList = platform::readInt16(readRecord(work_layout::ListCountRecord),
                                             work_layout::list_count::LastListIndex);
    for (int list = 0; list <= lastList; ++list) {
        const long headRecord = work_layout::FirstListHeadRecord + list;
        if (headRecord > records) {
            return;
        }
        long block = WorkListHead::from(readRecord(headRecord)).firstBlockRec;
        if (block <= 0) {
            continue;
        }
        // The first block's generation is reported for every member of the list; the values in
        // later blocks are not consulted.
        const auto generation = WorkBlockHeader::from(readRecord(block)).ancestorGeneration;
        for (int k = 0; block > 0; ++k) {
            if (!met.firstVisit(block)) {
                break;
            }
            const auto header = WorkBlockHeader::from(readRecord(block));
            for (long m = 1; m <= header.memberCount; ++m) {
                // With its header in record 10 and a count of 3, a block's members are records 11
                // to 13. Breaking here leaves only this block; its next link is still followed.
                if (block + m > records || !met.firstVisit(block + m)) {
                    break;
                }
                const auto id =
                    platform::readInt16(readRecord(block + m), work_layout::member::MemberId);
                visit(WorkMember{list, k, generation, id});
            }
            block = header.nextBlockRec;
        }
    }
}

} // namespace database
