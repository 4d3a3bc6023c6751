#include "export/gedcom_families.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace exports {
namespace {

using Parents = std::pair<std::int16_t, std::int16_t>;

// Everyone with an exported parent, by couple: the couples in the order of their IDs, each
// one's children in ID order, all in one vector. Each couple's children are taken once.
class ChildrenByParents {
  public:
    struct Couple {
        Parents parents;
        std::size_t first = 0; // in entries_
        std::size_t last = 0;
        bool taken = false;
    };

    // In ID order; then group() once everyone is added.
    void add(Parents parents, std::int16_t id) { entries_.push_back({parents, id}); }
    void group() {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.parents < b.parents; });
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (couples_.empty() || couples_.back().parents != entries_[i].parents) {
                couples_.push_back({entries_[i].parents, i, i});
            }
            couples_.back().last = i + 1;
        }
    }

    // The couple when it has children not taken yet, else null.
    Couple* withChildren(Parents parents) {
        const auto found = std::lower_bound(
            couples_.begin(), couples_.end(), parents,
            [](const Couple& couple, const Parents& key) { return couple.parents < key; });
        return found != couples_.end() && found->parents == parents && !found->taken ? &*found
                                                                                     : nullptr;
    }
    std::vector<std::int16_t> take(Couple& couple) {
        couple.taken = true;
        std::vector<std::int16_t> ids;
        ids.reserve(couple.last - couple.first);
        for (std::size_t i = couple.first; i < couple.last; ++i) {
            ids.push_back(entries_[i].id);
        }
        return ids;
    }
    // Each couple whose children were not taken, in order.
    template <typename F> void forEachLeft(F&& f) {
        for (auto& couple : couples_) {
            if (!couple.taken) {
                f(couple);
            }
        }
    }

  private:
    struct Entry {
        Parents parents;
        std::int16_t id;
    };
    std::vector<Entry> entries_;
    std::vector<Couple> couples_;
};

class FamilyBuilder {
  public:
    explicit FamilyBuilder(const ExportSet& set) : set_(set) {
        const auto slots = static_cast<std::size_t>(set.individualCount) + 1;
        result_.childOf.assign(slots, -1);
        result_.partnerIn.assign(slots, {});
    }

    GedcomFamilies run() {
        ChildrenByParents childrenOf;
        for (const auto& p : set_.people) {
            if (exported(p.fatherId) || exported(p.motherId)) {
                childrenOf.add({p.fatherId, p.motherId}, p.id);
            }
        }
        childrenOf.group();
        set_.marriages.forEachInItemOrder([&](const ExportMarriage& m) {
            const auto [husband, wife] = husbandAndWife(m);
            const bool one = exported(husband);
            const bool two = exported(wife);
            const bool missing = (husband > 0 && !one) || (wife > 0 && !two);
            auto* children = childrenOf.withChildren({husband, wife});
            if (!(one || two) || (missing && children == nullptr)) {
                return;
            }
            add(&m, husband, wife,
                children != nullptr ? childrenOf.take(*children) : std::vector<std::int16_t>{});
        });
        childrenOf.forEachLeft([&](ChildrenByParents::Couple& couple) {
            add(nullptr, couple.parents.first, couple.parents.second, childrenOf.take(couple));
        });
        orderPartnerFamilies();
        return std::move(result_);
    }

  private:
    // GEDCOM names the man of a couple first; a record that names the woman first is turned.
    Parents husbandAndWife(const ExportMarriage& m) const {
        auto isMale = [&](std::int16_t id) {
            const auto* p = set_.person(id);
            return p != nullptr && p->sex == 'M';
        };
        if (!isMale(m.partner1) && isMale(m.partner2)) {
            return {m.partner2, m.partner1};
        }
        return {m.partner1, m.partner2};
    }

    bool exported(std::int16_t id) const { return set_.linkable(id) && set_.person(id) != nullptr; }

    void add(const ExportMarriage* marriage, std::int16_t husband, std::int16_t wife,
             std::vector<std::int16_t> children) {
        GedcomFamily family;
        family.marriage = marriage;
        family.husband = exported(husband) ? husband : 0;
        family.wife = exported(wife) ? wife : 0;
        family.children = inChainOrder(std::move(children), family.husband, family.wife);
        const int index = static_cast<int>(result_.families.size());
        for (const auto child : family.children) {
            result_.childOf[static_cast<std::size_t>(child)] = index;
        }
        for (const auto partner : {family.husband, family.wife}) {
            if (partner > 0) {
                result_.partnerIn[static_cast<std::size_t>(partner)].push_back(index);
            }
        }
        result_.families.push_back(std::move(family));
    }

    // The order of the father's chain (else the mother's); those not in it by ID after.
    std::vector<std::int16_t> inChainOrder(std::vector<std::int16_t> children, std::int16_t husband,
                                           std::int16_t wife) const {
        const auto* parent = set_.person(husband > 0 ? husband : wife);
        // One child is in order already (and a sort would still ask for room to sort in).
        if (parent == nullptr || children.size() < 2) {
            return children;
        }
        const auto chain = set_.childrenOf(*parent);
        auto rank = [&](std::int16_t child) {
            return std::find(chain.begin(), chain.end(), child) - chain.begin();
        };
        std::stable_sort(children.begin(), children.end(),
                         [&](std::int16_t a, std::int16_t b) { return rank(a) < rank(b); });
        return children;
    }

    // A partner's families in the order of the marriage chain, earliest first; families
    // without a marriage record after them.
    void orderPartnerFamilies() {
        for (const auto& p : set_.people) {
            auto& families = result_.partnerIn[static_cast<std::size_t>(p.id)];
            if (families.size() < 2) {
                continue;
            }
            const auto items = set_.marriagesOf(p);
            auto rank = [&](int index) {
                const auto* marriage = result_.families[static_cast<std::size_t>(index)].marriage;
                if (marriage == nullptr) {
                    return static_cast<long>(items.size());
                }
                const auto at = std::find(items.begin(), items.end(), marriage->item);
                return static_cast<long>(items.end() - at) - 1;
            };
            std::stable_sort(families.begin(), families.end(),
                             [&](int a, int b) { return rank(a) < rank(b); });
        }
    }

    const ExportSet& set_;
    GedcomFamilies result_;
};

} // namespace

GedcomFamilies gedcomFamilies(const ExportSet& set) {
    return FamilyBuilder(set).run();
}

} // namespace exports
