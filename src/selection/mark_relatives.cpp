#include "selection/mark_relatives.hpp"

#include "selection/chain_loop_check.hpp"

namespace selection {
namespace {

// The table held apart from the state while one individual's relatives are marked, so that a
// mark written is not taken to change the table's size.
class Marks {
  public:
    explicit Marks(SelectionState& state)
        : table_(state.table.data()), size_(static_cast<std::uint32_t>(state.individualCount)) {}

    void set(std::int16_t x, std::int16_t bit) {
        // IDs 0 and below wrap round past the table's size. An ID outside sets nothing in entry
        // 0, which no ID uses, rather than taking a branch: the links of a walk are as likely
        // to be 0 as not.
        const auto index = static_cast<std::uint32_t>(x - 1);
        const std::uint32_t inside = 0U - static_cast<std::uint32_t>(index < size_);
        const std::uint32_t at = (index + 1) & inside;
        const auto added = static_cast<std::int16_t>(bit & static_cast<std::int16_t>(inside));
        table_[at] = static_cast<std::int16_t>(table_[at] | added);
    }

  private:
    std::int16_t* table_;
    std::uint32_t size_;
};

} // namespace

// The chains are walked as forEachChild and forEachMarriage walk them, but over record views
// and ending inside a loop by a check that needs no memory: a pass with secondary options walks
// them for every individual it keeps.
void markRelatives(const database::PassRecords& records, SelectionState& state,
                   SecondaryOptions options, std::int16_t id, const database::NameView& person) {
    const std::int16_t firstChild = person.firstChildId();
    const std::int16_t firstMarriage = person.marriageRec();
    Marks marks(state);
    if (options.has(secondary::Parent)) {
        marks.set(person.fatherId(), mark::Parent);
        marks.set(person.motherId(), mark::Parent);
    }
    const bool children = options.has(secondary::Child);
    const bool childSpouses = options.has(secondary::ChildSpouse);
    if (children || childSpouses) {
        ChainLoopCheck loop;
        for (std::int16_t c = firstChild; c > 0 && loop.goesOn(c);) {
            const auto child = records.name(c);
            const std::int16_t next = child.nextChildOf(id);
            const std::int16_t latest = child.marriageRec();
            if (children) {
                marks.set(c, mark::Child);
            }
            // Only the child's latest marriage, the one its own record names, counts.
            if (childSpouses) {
                marks.set(records.marriageOrNone(latest).spouseAndNextOf(c).spouseId,
                          mark::ChildSpouse);
            }
            c = next;
        }
    }
    const bool spouses = options.has(secondary::Spouse);
    const bool spouseParents = options.has(secondary::SpouseParent);
    if (spouses || spouseParents) {
        ChainLoopCheck loop;
        for (std::int16_t m = firstMarriage; m > 0 && loop.goesOn(m);) {
            const auto [spouse, next] = records.marriage(m).spouseAndNextOf(id);
            if (spouses) {
                marks.set(spouse, mark::Spouse);
            }
            if (spouseParents) {
                const auto spouseRecord = records.nameOrNone(spouse);
                marks.set(spouseRecord.fatherId(), mark::SpouseParent);
                marks.set(spouseRecord.motherId(), mark::SpouseParent);
            }
            m = next;
        }
    }
}

} // namespace selection
