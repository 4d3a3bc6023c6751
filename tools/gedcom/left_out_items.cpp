#include "gedcom/left_out_items.hpp"

#include "dbkit/item_room.hpp"

#include <string>

namespace gedcom {
namespace {

struct KindText {
    LogKind kind;
    const char* what;
    const char* file;
};

KindText textOf(dbkit::LeftOutKind kind) {
    switch (kind) {
    case dbkit::LeftOutKind::Comments:
        return {LogKind::CommentsLeftOut, "the comments", "MISC"};
    case dbkit::LeftOutKind::Occupation:
        return {LogKind::OccupationLeftOut, "the occupation", "MISC"};
    case dbkit::LeftOutKind::Places:
        return {LogKind::PlacesLeftOut, "the places", "MISC"};
    case dbkit::LeftOutKind::Address:
        break;
    }
    return {LogKind::AddressLeftOut, "the address", "ADDRESS"};
}

std::string ownerOf(const GedcomImport& imported, const dbkit::LeftOutItem& item) {
    if (!item.marriage) {
        return individualLabel(imported, static_cast<std::int16_t>(item.index + 1));
    }
    const auto& marriage = imported.family.marriages[item.index];
    std::string partners;
    for (const auto id : {marriage.partner1Id, marriage.partner2Id}) {
        if (id > 0) {
            partners += (partners.empty() ? "" : " and ") + individualLabel(imported, id);
        }
    }
    return "the marriage of " + partners;
}

} // namespace

void leaveOutItemsWithoutNumbers(GedcomImport& imported, const dbkit::WriteOptions& options) {
    for (const auto& item : dbkit::makeRoomForItems(imported.family, options)) {
        const auto text = textOf(item.kind);
        imported.log.add(0, text.kind,
                         std::string(text.what) + " of " + ownerOf(imported, item) +
                             " left out: the " + text.file +
                             " file has no item number left for them");
    }
}

} // namespace gedcom
