/*
 * Prints a MISC file, whose records share one length but hold different kinds of data. With the
 * NAME file, findMiscKinds gives the kind and owner of the items it reaches, and viewOf decodes
 * each as that kind. Without it, or for an item that is not reached, rawViews decodes the same
 * bytes in several ways and leaves the choice to the reader.
 */
#include "dump_misc_file.hpp"

#include "database/comment_record.hpp"
#include "database/marriage_record.hpp"
#include "database/misc_layout.hpp"
#include "database/occupation_record.hpp"
#include "database/places_record.hpp"
#include "dump_text.hpp"
#include "misc_kinds.hpp"
#include "platform/shown_text.hpp"

namespace qdb {
namespace {

using platform::ByteSpan;

// This and the other view functions decode the bytes they are given without checking that the
// record is of that kind, so rawViews can call them on one that is not, and the values may then
// mean nothing.
std::string placesView(ByteSpan bytes) {
    const auto r = database::PlacesRecord::from(bytes);
    return "place1=" + quotedText(r.place1.trimmed()) + " place2=" + quotedText(r.place2.trimmed());
}

// A marriage place uses the places layout but just its first place, so the second is not shown.
std::string marriagePlaceView(ByteSpan bytes) {
    return "place=" + quotedText(database::PlacesRecord::from(bytes).place1.trimmed());
}

// The links are printed as stored, with no lookup or range check here.
std::string marriageView(ByteSpan bytes) {
    const auto r = database::MarriageRecord::from(bytes);
    std::string text = "partner1=" + std::to_string(r.partner1Id) +
                       " partner1Next=" + std::to_string(r.partner1NextMarriage) +
                       " partner2=" + std::to_string(r.partner2Id) +
                       " partner2Next=" + std::to_string(r.partner2NextMarriage) +
                       " date=" + dateText(r.marriageDate) + " end=" + dateText(r.endDate) +
                       " place=" + std::to_string(r.placeRec) +
                       " address=" + std::to_string(r.addressRec) +
                       " comment=" + std::to_string(r.commentRec);
    return r.hasEnded() ? text + " (ended)" : text;
}

// The text is passed on whole, not trimmed like the other texts. The next number leads to the
// record that continues the comment.
std::string commentView(ByteSpan bytes) {
    const auto r = database::CommentRecord::from(bytes);
    return "next=" + std::to_string(r.nextCommentRec) + " text=" + quotedText(r.commentText.view());
}

std::string occupationView(ByteSpan bytes) {
    return "occupation=" + quotedText(database::OccupationRecord::from(bytes).occupation.trimmed());
}

// Occupation leaves the switch for the last return, so the function has a result for any value of
// kind.
std::string viewOf(MiscKind kind, ByteSpan bytes) {
    switch (kind) {
    case MiscKind::Places:
        return placesView(bytes);
    case MiscKind::MarriagePlace:
        return marriagePlaceView(bytes);
    case MiscKind::Marriage:
        return marriageView(bytes);
    case MiscKind::Comment:
        return commentView(bytes);
    case MiscKind::Occupation:
        break;
    }
    return occupationView(bytes);
}

// A marriage place has no view of its own here, as place1 of the places view already shows it.
std::string rawViews(ByteSpan bytes) {
    return "as places: " + placesView(bytes) + " | as marriage: " + marriageView(bytes) +
           " | as comment: " + commentView(bytes) + " | as occupation: " + occupationView(bytes);
}

} // namespace

bool dumpMiscFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump) {
    const auto set = readRecordSet(path, database::misc_layout::RecordLength);
    if (!set) {
        return false;
    }
    const auto header = database::MiscHeader::from(set->record(1));
    dump.line() << "MISC file " << platform::shown(path) << ", " << set->recordLength
                << "-byte records, " << set->count() << " records (" << set->itemCount()
                << " items)\n"
                << "header fileType=" << quoted(std::string(1, header.fileType))
                << " fileStamp=" << hexBytes(header.fileStamp) << '\n';
    noteShape(*set, dump);
    // Without the NAME file there is no stamp to compare and no link to follow, so the items are
    // listed raw and the dump ends here.
    if (names == nullptr) {
        for (long item = 1; item <= set->itemCount(); ++item) {
            // Record 1 is the header, so item 3 is record 4.
            dump.line() << '#' << item << ' ' << rawViews(set->record(item + 1)) << '\n';
        }
        return true;
    }
    showStampMatch(*names, header.fileStamp, dump);
    // The kinds are worked out for the whole file before the first item is printed, because an
    // item's own line needs the result of following the links.
    const auto kinds = findMiscKinds(*names, *set, dump);
    for (long item = 1; item <= set->itemCount(); ++item) {
        const auto& bytes = set->record(item + 1);
        auto& out = dump.line();
        out << '#' << item << ' ';
        if (const auto use = kinds.find(static_cast<int>(item)); use != kinds.end()) {
            out << miscKindWord(use->second.kind) << " of " << use->second.owner << ": "
                << viewOf(use->second.kind, bytes) << '\n';
        } else {
            // An item without a known use is shown and marked, but this adds no damage note.
            out << "not reached from the NAME file; " << rawViews(bytes) << '\n';
        }
    }
    return true;
}

} // namespace qdb
