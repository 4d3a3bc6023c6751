/*
 * Turns the lists of relatives into the numbered, linked records of a work file. encodeWork first
 * makes sure that the numbers fit, then writes the header, the list count, the run of list heads
 * and after it the blocks, which are chained by record number. writeWorkFile encodes and saves in
 * one step.
 */
#include "dbkit/work_writer.hpp"

#include "database/work_records.hpp"

#include <string>
#include <utility>

namespace dbkit {
namespace {

namespace wl = database::work_layout;

// Empty when every record number and generation fits its 16-bit field; otherwise why not.
std::string tooLargeToNumber(const WorkSpec& spec) {
    long records = wl::FirstListHeadRecord - 1 + static_cast<long>(spec.lists.size());
    for (const auto& list : spec.lists) {
        for (const auto& members : list.blocks) {
            records += 1 + static_cast<long>(members.size());
        }
        // The last block has the highest generation: a list at -2 with four blocks ends at -2 + 4
        // - 1 = 1.
        if (list.ancestorGeneration + static_cast<long>(list.blocks.size()) - 1 > MostNumbered) {
            return "a generation past what its 16-bit field can hold";
        }
    }
    return records > MostNumbered ? "more records than a 16-bit link can number" : "";
}

} // namespace

Encoded<WorkImage> encodeWork(const WorkSpec& spec) {
    // Has to come first, as the casts to 16 bits below depend on it.
    if (auto why = tooLargeToNumber(spec); !why.empty()) {
        return Encoded<WorkImage>::failed(std::move(why));
    }
    WorkImage work{FileImage(wl::RecordLength, wl::header::FileStampAt), {}};
    auto& file = work.file;
    file.setFileType(wl::FileType);
    file.setByte(1, wl::header::FileVersionAt, wl::FileVersion);
    file.setFileStamp(spec.stamp);
    // This is the index of the last list and not their number: three lists give 2, none gives -1.
    file.setInt16(wl::ListCountRecord, wl::list_count::LastListIndex,
                  static_cast<std::int16_t>(static_cast<int>(spec.lists.size()) - 1));
    file.record(wl::FirstListHeadRecord);
    // The first list head also carries the root's ID, so it is written even when there are no
    // lists.
    file.setInt16(wl::FirstListHeadRecord, wl::list_head::RootId, spec.rootId);

    // The blocks follow the list heads, each block header directly before its members.
    long next = wl::FirstListHeadRecord + static_cast<long>(spec.lists.size());
    for (std::size_t i = 0; i < spec.lists.size(); ++i) {
        const auto& list = spec.lists[i];
        const long head = wl::FirstListHeadRecord + static_cast<long>(i);
        file.record(head);
        auto& blocks = work.blockRecords.emplace_back();
        for (std::size_t k = 0; k < list.blocks.size(); ++k) {
            const long block = next;
            blocks.push_back(block);
            // The list head links to block 0, and each later block is linked from the one before
            // it.
            if (k == 0) {
                file.setInt16(head, wl::list_head::FirstBlockRec, static_cast<std::int16_t>(block));
            } else {
                file.setInt16(blocks[k - 1], wl::block::NextBlockRec,
                              static_cast<std::int16_t>(block));
            }
            file.setInt16(block, wl::block::AncestorGeneration,
                          static_cast<std::int16_t>(list.ancestorGeneration + static_cast<int>(k)));
            file.setInt16(block, wl::block::MemberCount,
                          static_cast<std::int16_t>(list.blocks[k].size()));
            long member = block + 1;
            for (const auto id : list.blocks[k]) {
                file.setInt16(member++, wl::member::MemberId, id);
            }
            // Here member - 1 is the block's last record, or the block header itself when it has
            // no members.
            file.record(member - 1);
            next = member;
        }
    }
    return {std::move(work), ""};
}

bool writeWorkFile(const std::filesystem::path& path, const WorkSpec& spec) {
    const auto encoded = encodeWork(spec);
    // A spec that cannot be encoded has no image, so no write is tried.
    return encoded.image && encoded.image->file.write(path);
}

} // namespace dbkit
