#include "dbkit/item_room.hpp"

#include "dbkit/encoded.hpp"

#include <string>
#include <type_traits>
#include <unordered_map>

namespace dbkit {
namespace {

// The uses of one kind of shared text. A text shared by several takes one item however many
// use it, so leaving out one of its uses would lose a text and gain no item: only a text used
// once is given up. Unshared, every use is an item of its own.
class TextUses {
  public:
    explicit TextUses(bool share) : share_(share) {}
    void add(const std::string& key) {
        if (share_) {
            ++uses_[key];
        }
    }
    // Whether leaving out this use frees its item.
    bool freesItem(const std::string& key) const {
        if (!share_) {
            return true;
        }
        const auto found = uses_.find(key);
        return found != uses_.end() && found->second == 1;
    }

  private:
    bool share_;
    std::unordered_map<std::string, int> uses_;
};

class Room {
  public:
    Room(Family& family, const WriteOptions& options)
        : family_(family), places_(options.shareRecords), occupations_(options.shareRecords),
          marriagePlaces_(options.shareRecords) {
        const auto counts = countItems(family, options);
        miscExcess_ = counts.misc - MostNumbered;
        addressExcess_ = counts.address - MostNumbered;
        if (miscExcess_ <= 0) {
            return; // most families: no shared text need be counted
        }
        for (const auto& person : family.people) {
            if (hasPlaces(person)) {
                places_.add(placesKey(person));
            }
            if (!person.occupation.empty()) {
                occupations_.add(person.occupation);
            }
        }
        for (const auto& marriage : family.marriages) {
            if (!marriage.place.empty()) {
                marriagePlaces_.add(marriage.place);
            }
        }
    }

    std::vector<LeftOutItem> run() {
        leaveOut(miscExcess_, LeftOutKind::Comments, family_.people,
                 [](Person& p) { return clearComments(p); });
        leaveOut(miscExcess_, LeftOutKind::Comments, family_.marriages,
                 [](Marriage& m) { return clearComments(m); });
        leaveOut(miscExcess_, LeftOutKind::Occupation, family_.people, [&](Person& p) {
            if (p.occupation.empty() || !occupations_.freesItem(p.occupation)) {
                return KeepIt;
            }
            p.occupation.clear();
            return 1L;
        });
        leaveOut(miscExcess_, LeftOutKind::Places, family_.people, [&](Person& p) {
            if (!hasPlaces(p) || !places_.freesItem(placesKey(p))) {
                return KeepIt;
            }
            p.birthPlace.clear();
            p.deathPlace.clear();
            return 1L;
        });
        leaveOut(miscExcess_, LeftOutKind::Places, family_.marriages, [&](Marriage& m) {
            if (m.place.empty() || !marriagePlaces_.freesItem(m.place)) {
                return KeepIt;
            }
            m.place.clear();
            return 1L;
        });
        leaveOut(addressExcess_, LeftOutKind::Address, family_.people, clearAddress<Person>);
        leaveOut(addressExcess_, LeftOutKind::Address, family_.marriages, clearAddress<Marriage>);
        return std::move(leftOut_);
    }

  private:
    static bool hasPlaces(const Person& p) {
        return !p.birthPlace.empty() || !p.deathPlace.empty();
    }

    // Each clear returns the items it freed, or KeepIt when leaving out would free none.
    static constexpr long KeepIt = -1;
    template <typename Owner> static long clearComments(Owner& owner) {
        const auto freed = static_cast<long>(owner.comments.size());
        owner.comments.clear();
        return freed == 0 ? KeepIt : freed;
    }
    template <typename Owner> static long clearAddress(Owner& owner) {
        if (!owner.address) {
            return KeepIt;
        }
        owner.address.reset();
        return 1;
    }

    template <typename Owner, typename Clear>
    void leaveOut(long& excess, LeftOutKind kind, std::vector<Owner>& owners, Clear&& clear) {
        for (std::size_t i = owners.size(); excess > 0 && i-- > 0;) {
            const long freed = clear(owners[i]);
            if (freed >= 0) {
                excess -= freed;
                leftOut_.push_back({kind, std::is_same_v<Owner, Marriage>, i});
            }
        }
    }

    Family& family_;
    TextUses places_;
    TextUses occupations_;
    TextUses marriagePlaces_;
    long miscExcess_ = 0;
    long addressExcess_ = 0;
    std::vector<LeftOutItem> leftOut_;
};

} // namespace

std::vector<LeftOutItem> makeRoomForItems(Family& family, const WriteOptions& options) {
    return Room(family, options).run();
}

} // namespace dbkit
