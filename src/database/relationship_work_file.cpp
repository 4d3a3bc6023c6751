#include "database/relationship_work_file.hpp"

#include "database/chain_guard.hpp"
#include "database/file_messages.hpp"
#include "database/open_record_file.hpp"
#include "database/work_records.hpp"

namespace database {

bool openRelationshipWorkFile(forms::Console& console, const platform::FixedText& storedName,
                              Database& db) {
    if (!openAndReadHeader(db.files.work, storedName, work_layout::RecordLength, db.workBuffer)) {
        showOpenFailure(console, 25, unableToOpen("Unable to open file ", storedName),
                        AfterKey::KeepStatus);
        return false;
    }
    const auto header = WorkHeader::from(db.workBuffer);
    // A SELECT work file carries another version byte and is refused here.
    if (header.fileType != work_layout::FileType ||
        header.fileVersion != work_layout::FileVersion) {
        showOpenFailure(console, 29, "Invalid Work File...", AfterKey::KeepStatus);
        return false;
    }
    if (header.fileStamp != db.fileStamp) {
        showOpenFailure(console, 25, "Unmatched NAME & WORK Files...", AfterKey::KeepStatus);
        return false;
    }
    return true;
}

std::int16_t readWorkRoot(Database& db) {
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
            buffer.assign(work_layout::RecordLength, 0);
        }
        return platform::ByteSpan(buffer);
    };
    // Every block header and member record of a sound file is read once, so no walk needs
    // more reads than the file has records, however its links run.
    StepBudget budget(file);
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
        const auto generation = WorkBlockHeader::from(readRecord(block)).ancestorGeneration;
        for (int k = 0; block > 0; ++k) {
            if (!budget.take()) {
                return;
            }
            const auto header = WorkBlockHeader::from(readRecord(block));
            for (long m = 1; m <= header.memberCount; ++m) {
                if (block + m > records || !budget.take()) {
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
