/*
 * Has dbkit make room in the family's item files, then reports what was left out. The items come
 * back one by one; they are sorted so that those of the same kind and the same sort of owner lie
 * together, and each such run becomes a single log entry naming its owners. The family must keep
 * its order of individuals and marriages in between, as the items refer to them by index.
 */
#include "gedcom/left_out_items.hpp"

#include "dbkit/item_room.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

namespace gedcom {
namespace {

struct KindText {
    LogKind kind;
    const char* what;
    const char* file;
};

// Indexed by the kind of a dbkit::LeftOutItem, so the rows must follow the order of that enum and
// not that of LogKind.
constexpr std::array<KindText, 4> Kinds = {{
    {LogKind::CommentsLeftOut, "the comments", "MISC"},
    {LogKind::OccupationLeftOut, "the occupations", "MISC"},
    {LogKind::PlacesLeftOut, "the places", "MISC"},
    {LogKind::AddressLeftOut, "the addresses", "ADDRESS"},
}};

// Ids count from 1 and the xrefs from 0: id 5 is found at xrefs[4].
std::string xrefOf(const GedcomImport& imported, std::int16_t id) {
    return "@" + imported.xrefs[static_cast<std::size_t>(id - 1)] + "@";
}

// An individual's index counts from 0, so 1 is added to make it an id. A marriage is named by its
// partners, joined with "and"; an id of 0 or less is a partner not recorded and is passed over.
std::string ownerOf(const GedcomImport& imported, const dbkit::LeftOutItem& item) {
    if (!item.marriage) {
        return xrefOf(imported, static_cast<std::int16_t>(item.index + 1));
    }
    const auto& marriage = imported.family.marriages[item.index];
    std::string partners;
    for (const auto id : {marriage.partner1Id, marriage.partner2Id}) {
        if (id > 0) {
            partners += (partners.empty() ? "" : " and ") + xrefOf(imported, id);
        }
    }
    return partners;
}

} // namespace

void leaveOutItemsWithoutNumbers(GedcomImport& imported, const dbkit::WriteOptions& options) {
    auto leftOut = dbkit::makeRoomForItems(imported.family, options);
    // One entry for each kind, of individuals and of marriages, naming them in file order: a
    // large file may leave out tens of thousands.
    std::stable_sort(leftOut.begin(), leftOut.end(), [](const auto& a, const auto& b) {
        return std::tie(a.kind, a.marriage, a.index) < std::tie(b.kind, b.marriage, b.index);
    });
    for (auto from = leftOut.begin(); from != leftOut.end();) {
        // The search starts at `from`, which never differs from itself, so each run holds at least
        // one item and the loop moves on.
        const auto to = std::find_if(from, leftOut.end(), [&](const auto& item) {
            return item.kind != from->kind || item.marriage != from->marriage;
        });
        const auto& text = Kinds[static_cast<std::size_t>(from->kind)];
        const auto count = static_cast<int>(to - from);
        std::string owners;
        for (auto item = from; item != to; ++item) {
            // Marriages are parted by semicolons, as each may already hold two xrefs: "@I1@ and
            // @I2@; @I3@ and @I4@".
            owners += (owners.empty()   ? ""
                       : from->marriage ? "; "
                                        : ", ") +
                      ownerOf(imported, *item);
        }
        imported.log.add(0, text.kind,
                         std::string(text.what) + " of " + std::to_string(count) +
                             (from->marriage ? (count == 1 ? " marriage" : " marriages")
                                             : (count == 1 ? " individual" : " individuals")) +
                             " left out, as the " + text.file +
                             " file has no item number left for them: " + owners,
                         count);
        from = to;
    }
}

} // namespace gedcom
