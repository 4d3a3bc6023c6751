/*
 * Prints a relationship work file: the header, then each list as a chain of blocks with their
 * members. dumpWorkFile reads the number of lists and the root, and hands the lists one by one to
 * a WorkWalk. The walk follows block links that may be damaged, so it checks that each record
 * exists, remembers the blocks visited in a list and limits the members shown over all lists. With
 * a NAME file, IDs get labels and are checked against it; without one they print as numbers.
 */
#include "dump_work_file.hpp"

#include "database/work_records.hpp"
#include "dump_text.hpp"
#include "platform/shown_text.hpp"

#include <algorithm>
#include <set>

namespace qdb {
namespace {

namespace layout = database::work_layout;
using database::WorkBlockHeader;

// Walks the lists of one file. One object serves all lists, because the limit on members and the
// stopped flag carry over from list to list. It keeps references to the set and the output, which
// must outlive it; names may be null.
class WorkWalk {
  public:
    // Twice the record count is the limit for members: a file of 50 records gets 100 member lines,
    // and the 101st stops the walk.
    WorkWalk(const RecordSet& set, const NameContext* names, DumpOutput& dump)
        : set_(set), names_(names), dump_(dump), stepsLeft_(2 * set.count()) {}

    // The list's head record must exist; the caller tests this before each call.
    void list(int index) {
        const long headRecord = layout::FirstListHeadRecord + index;
        const auto head = database::WorkListHead::from(set_.record(headRecord));
        long block = head.firstBlockRec;
        // Only the first block's generation is read. Later blocks show that value plus their place
        // in the chain: if it is 2, block 3 shows 5. Without a readable first block it stays 0.
        std::int16_t generation = 0;
        if (block > 0 && set_.has(block)) {
            generation = WorkBlockHeader::from(set_.record(block)).ancestorGeneration;
        }
        dump_.line() << "list " << index << " (record " << headRecord
                     << ") firstBlock=" << head.firstBlockRec
                     << " ancestorGeneration=" << generation << '\n';
        // Kept per list, so a block shared by two lists is no loop; the limit on members bounds
        // such repeats.
        std::set<long> seen;
        for (int k = 0; block > 0; ++k) {
            const std::string where = "list " + std::to_string(index) + " block " +
                                      std::to_string(k) + " at record " + std::to_string(block);
            if (!set_.has(block)) {
                dump_.damage(where + " is past the end of the file");
                return;
            }
            if (!seen.insert(block).second) {
                dump_.damage("list " + std::to_string(index) + " loops back to record " +
                             std::to_string(block));
                return;
            }
            const auto header = WorkBlockHeader::from(set_.record(block));
            dump_.line() << "  block " << k << " (record " << block
                         << ") memberCount=" << header.memberCount
                         << " nextBlock=" << header.nextBlockRec << " generation=" << generation + k
                         << '\n';
            // False means the limit is used up, which ends this list and, through stopped(), the
            // remaining ones.
            if (!members(block, header.memberCount, where)) {
                return;
            }
            block = header.nextBlockRec;
        }
    }

    bool stopped() const { return stopped_; }

  private:
    bool members(long block, int count, const std::string& where) {
        // Members lie directly after their block: a block at record 10 with 3 members has them in
        // 11 to 13. A count of 0 or less shows none.
        for (long r = block + 1; r <= block + count; ++r) {
            if (!set_.has(r)) {
                dump_.damage(where + ": its " + std::to_string(count) +
                             " members run past the end of the file");
                // True, because only this block is cut short; the next block may lie earlier in
                // the file and is still followed.
                return true;
            }
            if (stepsLeft_-- <= 0) {
                dump_.damage("the lists reach far more members than the file holds; stopped");
                stopped_ = true;
                return false;
            }
            const int id = platform::readInt16(set_.record(r), layout::member::MemberId);
            dump_.line() << "    member (record " << r
                         << ") id=" << (names_ ? names_->label(id) : std::to_string(id)) << '\n';
            // Without a NAME file the upper end is unknown, so only IDs of 0 or less are reported.
            if (names_ ? !names_->hasId(id) : id <= 0) {
                dump_.damage("member at record " + std::to_string(r) +
                             " names no individual: " + std::to_string(id));
            }
        }
        return true;
    }

    const RecordSet& set_;
    const NameContext* names_;
    DumpOutput& dump_;
    long stepsLeft_;
    bool stopped_ = false;
};

} // namespace

bool dumpWorkFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump) {
    const auto set = readRecordSet(path, layout::RecordLength);
    if (!set) {
        return false;
    }
    const auto header = database::WorkHeader::from(set->record(1));
    const int lastList = platform::readInt16(
        set->has(layout::ListCountRecord) ? platform::ByteSpan(set->record(layout::ListCountRecord))
                                          : platform::ByteSpan(),
        layout::list_count::LastListIndex);
    // The root is taken from the head of list 0, and is 0 when that record does not exist.
    const int rootId =
        set->has(layout::FirstListHeadRecord)
            ? database::WorkListHead::from(set->record(layout::FirstListHeadRecord)).rootId
            : 0;
    dump.line() << "relationship work file " << platform::shown(path) << ", " << set->recordLength
                << "-byte records, " << set->count() << " records\n"
                << "header fileType=" << quoted(std::string(1, header.fileType))
                << " fileVersion=" << int{header.fileVersion}
                << " fileStamp=" << hexBytes(header.fileStamp) << " lastListIndex=" << lastList
                << " root=" << (names ? names->label(rootId) : std::to_string(rootId)) << '\n';
    noteShape(*set, dump);
    if (names != nullptr) {
        showStampMatch(*names, header.fileStamp, dump);
    }
    // lastList is an index and not a count: 0 means one list, whose head is the first head record.
    // A negative value means no lists, so neither the check nor the loop below does anything.
    const long lastHead = layout::FirstListHeadRecord + lastList;
    if (lastList >= 0 && !set->has(lastHead)) {
        dump.damage("the list heads run past the end of the file (last list " +
                    std::to_string(lastList) + ")");
    }
    WorkWalk walk(*set, names, dump);
    // Heads that exist are still walked when later ones are cut off.
    for (int i = 0; i <= lastList && set->has(layout::FirstListHeadRecord + i) && !walk.stopped();
         ++i) {
        walk.list(i);
    }
    return true;
}

} // namespace qdb
