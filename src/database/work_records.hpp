#pragma once

#include "database/file_stamp.hpp"
#include "platform/bytes.hpp"

#include <cstdint>

namespace database {

// The relationship work file: 12-byte records whose links are file record numbers (no + 1).
// Record 1 is the header, record 2 the list count, records 3 on the list heads; each list is a
// chain of block headers, each followed directly by its member records.
namespace work_layout {
inline constexpr int RecordLength = 12;
inline constexpr char FileType = 'W';
inline constexpr std::uint8_t FileVersion = 3;
inline constexpr long ListCountRecord = 2;
inline constexpr long FirstListHeadRecord = 3;

namespace header {
inline constexpr int FileTypeAt = 0;
inline constexpr int FileVersionAt = 1;
inline constexpr int FileStampAt = 2;
} // namespace header

namespace list_count {
inline constexpr int LastListIndex = 8;
} // namespace list_count

namespace list_head {
inline constexpr int RootId = 8;
inline constexpr int FirstBlockRec = 10;
} // namespace list_head

namespace block {
inline constexpr int AncestorGeneration = 2;
inline constexpr int NextBlockRec = 6;
inline constexpr int MemberCount = 8;
} // namespace block

namespace member {
inline constexpr int MemberId = 4;
} // namespace member
} // namespace work_layout

struct WorkHeader {
    char fileType = 0;
    std::uint8_t fileVersion = 0;
    FileStamp fileStamp{};

    static WorkHeader from(platform::ByteSpan bytes) {
        using namespace work_layout::header;
        return {static_cast<char>(platform::readByte(bytes, FileTypeAt)),
                platform::readByte(bytes, FileVersionAt), readFileStamp(bytes, FileStampAt)};
    }
};

struct WorkListHead {
    std::int16_t rootId = 0; // only in the head of list 0
    std::int16_t firstBlockRec = 0;

    static WorkListHead from(platform::ByteSpan bytes) {
        using namespace work_layout::list_head;
        return {platform::readInt16(bytes, RootId), platform::readInt16(bytes, FirstBlockRec)};
    }
};

struct WorkBlockHeader {
    std::int16_t ancestorGeneration = 0;
    std::int16_t nextBlockRec = 0;
    std::int16_t memberCount = 0;

    static WorkBlockHeader from(platform::ByteSpan bytes) {
        using namespace work_layout::block;
        return {platform::readInt16(bytes, AncestorGeneration),
                platform::readInt16(bytes, NextBlockRec), platform::readInt16(bytes, MemberCount)};
    }
};

} // namespace database
