/*
 * Works out what each MISC item is by walking the links of every individual in ID order.
 * findMiscKinds() drives one KindFinder, whose use() is the gate for each link: it checks the
 * range, records the first user of an item and reports a second use as another kind. comments()
 * and marriages() walk the chains on top of it, and each needs its own guard so that damaged links
 * cannot keep it going forever.
 */
#include "misc_kinds.hpp"

#include "database/comment_record.hpp"
#include "database/marriage_record.hpp"

#include <set>

namespace qdb {
namespace {

// Far more marriages than anyone has; a longer chain is damaged even when it does not loop.
constexpr std::size_t MaxMarriages = 100;

// uses_ keeps the first use of each item. Later uses never overwrite it, so the order of the walk
// decides which owner the dump names.
class KindFinder {
  public:
    KindFinder(const RecordSet& misc, DumpOutput& dump) : misc_(misc), dump_(dump) {}

    // Records the use of an item; false when the link cannot be followed or the item is
    // already known, so a walk stops there.
    bool use(int item, MiscKind kind, const std::string& owner) {
        if (item <= 0) {
            return false;
        }
        if (item > misc_.itemCount()) {
            dump_.damage(owner + ": " + miscKindWord(kind) + " link " + std::to_string(item) +
                         " is past the end of the MISC file (" + std::to_string(misc_.itemCount()) +
                         " items)");
            return false;
        }
        // An item met again as the same kind gives false without damage, since two individuals may
        // share a record.
        const auto [at, added] = uses_.try_emplace(item, MiscUse{kind, owner});
        if (!added && at->second.kind != kind) {
            dump_.damage("MISC item " + std::to_string(item) + " is reached as " +
                         miscKindWord(at->second.kind) + " of " + at->second.owner + " and as " +
                         miscKindWord(kind) + " of " + owner);
        }
        return added;
    }

    void comments(int first, const std::string& owner) {
        int item = first;
        while (use(item, MiscKind::Comment, owner)) {
            item = database::CommentRecord::from(record(item)).nextCommentRec;
        }
        // For an item in range, use() gives false only when the item is already recorded, so at()
        // finds it. If the recorded owner is another one, the chain merely joins one seen before
        // and is not reported as a loop.
        if (item > 0 && item <= misc_.itemCount() && uses_.at(item).owner == owner) {
            dump_.damage("the comment chain of " + owner + " loops back to " +
                         std::to_string(item));
        }
    }

    // The marriage chain of one individual; every marriage met is then followed for its
    // own place, comment and address.
    void marriages(const NameContext& names, int id) {
        const std::string owner = names.label(id);
        // use() cannot serve as the loop check here, because a marriage may already be recorded
        // from the spouse's chain. This set holds only the items of the present walk.
        std::set<int> seen;
        int item = names.individual(id).marriageRec;
        while (item > 0) {
            if (!seen.insert(item).second) {
                dump_.damage("the marriage chain of " + owner + " loops back to " +
                             std::to_string(item));
                return;
            }
            // The 101st different marriage is the first to be refused.
            if (seen.size() > MaxMarriages) {
                dump_.damage("the marriage chain of " + owner + " is longer than " +
                             std::to_string(MaxMarriages));
                return;
            }
            // A marriage already recorded skips only its place and comments. The walk itself goes
            // on, since the next link is chosen by the individual whose chain this is.
            const bool first = use(item, MiscKind::Marriage, owner);
            // use() has already noted the damage, and there is no record to read a next link from.
            if (item > misc_.itemCount()) {
                return;
            }
            const auto marriage = database::MarriageRecord::from(record(item));
            if (first) {
                const std::string self = "marriage " + std::to_string(item);
                use(marriage.placeRec, MiscKind::MarriagePlace, self);
                comments(marriage.commentRec, self);
            }
            item = database::spouseAndNext(marriage, static_cast<std::int16_t>(id)).nextMarriage;
        }
    }

    // Empties the finder, so it is called once, after all walks.
    std::map<int, MiscUse> take() { return std::move(uses_); }

  private:
    // Items are numbered from the second record on: item 1 is record 2.
    platform::ByteSpan record(int item) const { return misc_.record(item + 1); }

    const RecordSet& misc_;
    DumpOutput& dump_;
    std::map<int, MiscUse> uses_;
};

} // namespace

const char* miscKindWord(MiscKind kind) {
    switch (kind) {
    case MiscKind::Places:
        return "places";
    case MiscKind::MarriagePlace:
        return "marriage place";
    case MiscKind::Marriage:
        return "marriage";
    case MiscKind::Comment:
        return "comment";
    case MiscKind::Occupation:
        break;
    }
    // Standing after the switch, this gives every path a result.
    return "occupation";
}

std::map<int, MiscUse> findMiscKinds(const NameContext& names, const RecordSet& misc,
                                     DumpOutput& dump) {
    KindFinder finder(misc, dump);
    for (int id = 1; id <= names.count(); ++id) {
        const auto& person = names.individual(id);
        const std::string owner = names.label(id);
        finder.use(person.placesRec, MiscKind::Places, owner);
        finder.use(person.occupationRec, MiscKind::Occupation, owner);
        finder.comments(person.commentRec, owner);
        finder.marriages(names, id);
    }
    return finder.take();
}

} // namespace qdb
