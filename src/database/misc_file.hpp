#pragma once

#include "database/comment_record.hpp"
#include "database/database.hpp"
#include "database/marriage_record.hpp"
#include "database/name_file.hpp"
#include "database/occupation_record.hpp"
#include "database/open_result.hpp"
#include "database/places_record.hpp"
#include "platform/fixed_text.hpp"

#include <cstdint>
#include <string_view>

namespace database {

// Opens the MISC file as handle 3 and checks its stamp against the open NAME file's.
OpenResult openMiscFile(const platform::FixedText& storedName, Database& db);

// Reads item n into the MISC buffer; the views below describe that buffer.
void readMisc(Database& db, std::int16_t n);

inline PlacesRecord readPlaces(Database& db, std::int16_t n) {
    readMisc(db, n);
    return PlacesRecord::from(db.miscBuffer);
}
inline MarriageRecord readMarriage(Database& db, std::int16_t n) {
    readMisc(db, n);
    return MarriageRecord::from(db.miscBuffer);
}
inline CommentRecord readComment(Database& db, std::int16_t n) {
    readMisc(db, n);
    return CommentRecord::from(db.miscBuffer);
}
inline OccupationRecord readOccupation(Database& db, std::int16_t n) {
    readMisc(db, n);
    return OccupationRecord::from(db.miscBuffer);
}

// Visits (marriage item, marriage record, spouse ID) for each of the individual's marriages,
// latest first, following the individual's own side of every record. The individual's record
// is read first. The spouse ID comes from the file as it stands: it may be 0 (not recorded) or,
// in a damaged file, outside 1..individualCount, so callers must check it before they use it.
// A chain that loops ends at the first marriage met again.
template <typename Visit>
void forEachMarriage(Database& db, std::int16_t individualId, Visit&& visit) {
    db.marriageWalk.startWalk(db.miscItems());
    std::int16_t item = readIndividual(db, individualId).marriageRec;
    while (item > 0 && db.marriageWalk.firstVisit(item)) {
        const auto marriage = readMarriage(db, item);
        const auto [spouse, next] = spouseAndNext(marriage, individualId);
        if (!visitAndContinue(visit, item, marriage, spouse)) {
            return;
        }
        item = next;
    }
}

// Visits the text of every piece of the comment chain that starts at item `first`, up to the
// first piece met again in a chain that loops. The text is a view of the MISC buffer, good until
// the next MISC read: a comment is read piece by piece for every listed individual who has one.
template <typename Visit>
void forEachCommentText(Database& db, std::int16_t first, Visit&& visit) {
    using namespace misc_layout::comment;
    db.commentWalk.startWalk(db.miscItems());
    std::int16_t item = first;
    while (item > 0 && db.commentWalk.firstVisit(item)) {
        readMisc(db, item);
        const platform::ByteSpan bytes = db.miscBuffer;
        const auto whole = platform::textAt(bytes, CommentText, CommentWidth);
        // A record cut short reads as the record value reads it, its missing bytes as zeros.
        const bool goOn = whole.empty()
                              ? visitAndContinue(visit, CommentRecord::from(bytes).commentText.view())
                              : visitAndContinue(visit, whole);
        if (!goOn) {
            return;
        }
        item = platform::readInt16(bytes, NextCommentRec);
    }
}

// The same, each piece handed over as a text of the comment's width.
template <typename Visit>
void forEachCommentPiece(Database& db, std::int16_t first, Visit&& visit) {
    forEachCommentText(db, first, [&](std::string_view text) {
        return visitAndContinue(visit, platform::FixedText::of(text));
    });
}

} // namespace database
