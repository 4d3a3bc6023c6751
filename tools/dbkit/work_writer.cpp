#include "dbkit/work_writer.hpp"

#include "database/work_records.hpp"

namespace dbkit {

WorkImage encodeWork(const WorkSpec& spec) {
    namespace wl = database::work_layout;
    WorkImage work{FileImage(wl::RecordLength, wl::header::FileStampAt), {}};
    auto& file = work.file;
    file.setFileType(wl::FileType);
    file.setByte(1, wl::header::FileVersionAt, wl::FileVersion);
    file.setFileStamp(spec.stamp);
    file.setInt16(wl::ListCountRecord, wl::list_count::LastListIndex,
                  static_cast<std::int16_t>(static_cast<int>(spec.lists.size()) - 1));
    file.record(wl::FirstListHeadRecord);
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
            file.record(member - 1);
            next = member;
        }
    }
    return work;
}

bool writeWorkFile(const std::filesystem::path& path, const WorkSpec& spec) {
    return encodeWork(spec).file.write(path);
}

} // namespace dbkit
