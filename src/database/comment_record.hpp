#pragma once

#include "database/misc_layout.hpp"
#include "platform/fixed_text.hpp"

#include <cstdint>

namespace database {

// One piece of a comment; the pieces of one comment are chained.
struct CommentRecord {
    std::int16_t nextCommentRec = 0;
    platform::FixedText commentText{misc_layout::comment::CommentWidth};

    static CommentRecord from(platform::ByteSpan bytes) {
        using namespace misc_layout::comment;
        CommentRecord r;
        r.nextCommentRec = platform::readInt16(bytes, NextCommentRec);
        r.commentText = platform::readText(bytes, CommentText, CommentWidth);
        return r;
    }
};

} // namespace database
