/*
 * Applies a policy for people who may be alive to an ExportSet, in place. Masking blanks the
 * details of such people and of marriages with such a partner, while leaving out drops the people
 * and then repairs the indexes and links that relied on them. Both go by each person's mayBeAlive
 * flag, which must be set beforehand.
 */
#include "export/living_policy.hpp"

#include <algorithm>
#include <array>

namespace exports {
namespace {

// The qualifier bits of the two dates; those of the parents stay.
constexpr std::uint8_t DateQualifierBits = 0xF0;

void mask(ExportPerson& p) {
    p.masked = true;
    p.given = "Living";
    p.birth = {};
    p.death = {};
    // The low four bits survive: 0x53 becomes 0x03.
    p.qualifierFlags &= static_cast<std::uint8_t>(~DateQualifierBits);
    p.birthPlace = {};
    p.deathPlace = {};
    p.comments = {};
    p.address = nullptr;
    p.residence = nullptr;
}

void mask(ExportMarriage& m) {
    m.date = {};
    m.endDate = {};
    m.place = {};
    m.address = nullptr;
    m.comments = {};
}

bool hasLivingPartner(const ExportSet& set, const ExportMarriage& m) {
    const std::array partners{m.partner1, m.partner2};
    return std::any_of(partners.begin(), partners.end(), [&](std::int16_t id) {
        const auto* partner = set.person(id);
        return partner != nullptr && partner->mayBeAlive;
    });
}

// leftOut and position are indexed by ID and are not resized here, so they must already reach each
// person's ID. leftOut has to be complete before any link is checked, as a parent or child may
// stand anywhere in the list.
void leaveOut(ExportSet& set) {
    auto& gone = set.leftOut;
    std::vector<ExportPerson> kept;
    for (auto& p : set.people) {
        if (p.mayBeAlive) {
            gone[static_cast<std::size_t>(p.id)] = true;
        } else {
            kept.push_back(std::move(p));
        }
    }
    auto unlinked = [&](std::int16_t& id) {
        // An ID of 0 is no link, and one beyond the table is kept as it is.
        if (id > 0 && static_cast<std::size_t>(id) < gone.size() &&
            gone[static_cast<std::size_t>(id)]) {
            id = 0;
        }
    };
    set.people = std::move(kept);
    // Those kept move down, so old positions are wrong: with IDs 1, 2, 3 at 0, 1, 2 and 2 gone, ID
    // 3 moves to 1 and ID 2 stays at -1.
    std::fill(set.position.begin(), set.position.end(), -1);
    for (std::size_t i = 0; i < set.people.size(); ++i) {
        auto& p = set.people[i];
        set.position[static_cast<std::size_t>(p.id)] = static_cast<int>(i);
        unlinked(p.fatherId);
        unlinked(p.motherId);
        // The children left in place close up within the individual's run.
        const auto children = set.pool.begin() + p.children.first;
        const auto end =
            std::remove_if(children, children + p.children.count, [&](std::int16_t child) {
                return gone[static_cast<std::size_t>(child)];
            });
        // Only the count shrinks, not the pool, so the other runs' first offsets stay right: 4, 7,
        // 9 without 7 becomes 4, 9 with count 2.
        p.children.count = static_cast<std::uint32_t>(end - children);
    }
}

} // namespace

std::optional<LivingPolicy> livingPolicyNamed(std::string_view word) {
    if (word == "keep") {
        return LivingPolicy::Keep;
    }
    if (word == "mask") {
        return LivingPolicy::Mask;
    }
    if (word == "leave-out") {
        return LivingPolicy::LeaveOut;
    }
    return std::nullopt;
}

void applyLivingPolicy(ExportSet& set, LivingPolicy policy) {
    if (policy == LivingPolicy::LeaveOut) {
        leaveOut(set);
    } else if (policy == LivingPolicy::Mask) {
        set.marriages.forEach([&](ExportMarriage& m) {
            if (hasLivingPartner(set, m)) {
                mask(m);
            }
        });
        for (auto& p : set.people) {
            if (p.mayBeAlive) {
                mask(p);
            }
        }
    }
}

} // namespace exports
