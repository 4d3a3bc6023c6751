#pragma once

#include "database/file_stamp.hpp"
#include "platform/bytes.hpp"

#include <cstdint>

namespace database {

// Where each field of the MISC file lives; the database writer uses the same offsets. A MISC
// record carries no kind of its own: the link that leads to it says which view applies.
namespace misc_layout {
inline constexpr int RecordLength = 50;
inline constexpr char FileType = 'M';

namespace header {
inline constexpr int FileTypeAt = 0;
inline constexpr int FileStampAt = 5;
} // namespace header

namespace places {
inline constexpr int Place1 = 6;
inline constexpr int Place2 = 28;
inline constexpr int PlaceWidth = 22;
} // namespace places

namespace marriage {
inline constexpr int Partner1Id = 4;
inline constexpr int Partner1NextMarriage = 6;
inline constexpr int AddressRec = 8;
inline constexpr int CommentRec = 10;
inline constexpr int MarriageDate = 12;
inline constexpr int EndDate = 16;
inline constexpr int PlaceRec = 20;
inline constexpr int Partner2Id = 22;
inline constexpr int Partner2NextMarriage = 24;
} // namespace marriage

namespace comment {
inline constexpr int NextCommentRec = 6;
inline constexpr int CommentText = 12;
inline constexpr int CommentWidth = 38;
} // namespace comment

namespace occupation {
inline constexpr int Occupation = 20;
inline constexpr int OccupationWidth = 30;
} // namespace occupation
} // namespace misc_layout

struct MiscHeader {
    char fileType = 0;
    FileStamp fileStamp{};

    static MiscHeader from(platform::ByteSpan bytes) {
        using namespace misc_layout::header;
        return {static_cast<char>(platform::readByte(bytes, FileTypeAt)),
                readFileStamp(bytes, FileStampAt)};
    }
};

} // namespace database
