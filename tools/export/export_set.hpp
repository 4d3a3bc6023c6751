#pragma once

#include "database/database.hpp"
#include "database/date_value.hpp"
#include "export/text_arena.hpp"

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace exports {

using database::DateValue;

// Texts below are UTF-8, trailing blanks gone, kept in the set's arena.
struct ExportAddress {
    DateValue from;
    DateValue to;
    // As the report shows it: free text, or 212-555-0198 in the short layout.
    std::string_view phone;
    std::string_view street1;
    std::string_view street2;
    std::string_view city;
    std::string_view state;
    std::string_view postalCode;
    std::string_view country;

    bool isCurrent() const { return to.isEmpty(); }
    // The parts that are there, joined by ", ", written at the end of `text`.
    void appendJoined(std::string& text) const;
    // Each part that is there, streets first, country last.
    template <typename F> void forEachPart(F&& f) const {
        for (const auto part : {street1, street2, city, state, postalCode, country}) {
            if (!part.empty()) {
                f(part);
            }
        }
    }
};

// An address as read, held by the set and shared where one is both an individual's own or a
// couple's and the latest residence; it is never changed after it is read. Null when there is
// none.
using AddressRef = const ExportAddress*;

// One MISC marriage record that an exported individual takes part in.
struct ExportMarriage {
    std::int16_t item = 0;
    std::int16_t partner1 = 0;
    std::int16_t partner2 = 0;
    DateValue date;
    DateValue endDate;
    std::string_view place;
    AddressRef address = nullptr; // the couple's
    std::int16_t addressItem = 0;
    std::string_view comments; // "\" for a forced break, as stored
};

// The marriages read, found by their MISC item at once and walked in item order. What `add`
// gives stays where it is once reading is done.
class MarriageTable {
  public:
    void reset(long items) {
        at_.assign(static_cast<std::size_t>(items < 0 ? 0 : items) + 1, -1);
        list_.clear();
    }
    const ExportMarriage* find(std::int16_t item) const {
        if (item < 1 || static_cast<std::size_t>(item) >= at_.size() ||
            at_[static_cast<std::size_t>(item)] < 0) {
            return nullptr;
        }
        return &list_[static_cast<std::size_t>(at_[static_cast<std::size_t>(item)])];
    }
    // A new marriage for `item`, or nothing when it is read already. A damaged link may lead
    // past the file's items: the table grows to take it, as far as an item number goes.
    ExportMarriage* add(std::int16_t item) {
        if (item < 1) {
            return nullptr;
        }
        if (static_cast<std::size_t>(item) >= at_.size()) {
            at_.resize(static_cast<std::size_t>(item) + 1, -1);
        }
        if (at_[static_cast<std::size_t>(item)] >= 0) {
            return nullptr;
        }
        at_[static_cast<std::size_t>(item)] = static_cast<int>(list_.size());
        return &list_.emplace_back();
    }
    template <typename F> void forEachInItemOrder(F&& f) const {
        for (const int at : at_) {
            if (at >= 0) {
                f(list_[static_cast<std::size_t>(at)]);
            }
        }
    }
    template <typename F> void forEach(F&& f) {
        for (auto& marriage : list_) {
            f(marriage);
        }
    }

  private:
    std::vector<int> at_;              // [item]: index in list_, -1 when not read
    std::vector<ExportMarriage> list_; // in the order read
};

// Where one individual's IDs or items lie in the set's pool of them.
struct PoolRun {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct ExportPerson {
    std::int16_t id = 0;
    std::int16_t mark = 0; // the selection table's mark word
    std::string_view surname;
    std::string_view given;
    std::string_view soundex; // of the stored surname, as the report's SNDX column codes it
    char sex = ' ';
    DateValue birth;
    DateValue death;
    std::uint8_t qualifierFlags = 0;
    std::uint8_t nameFlags = 0;
    std::int16_t fatherId = 0;
    std::int16_t motherId = 0;
    std::string_view birthPlace;
    std::string_view deathPlace;
    std::string_view occupation;
    std::string_view comments;
    AddressRef address = nullptr;   // the own address
    PoolRun marriages;              // MISC items, latest first
    PoolRun children;               // in the chain's order
    AddressRef residence = nullptr; // the latest: own or the latest marriage's couple address
    bool mayBeAlive = false;
    bool masked = false; // shown as "Living", without what is private
};

// The marked individuals of a database with what the export formats need of them.
struct ExportSet {
    TextArena texts;                     // every text below
    std::deque<ExportAddress> addresses; // every address below, where it stays
    std::vector<std::int16_t> pool;      // every individual's marriages and children, a run each
    std::int16_t individualCount = 0;
    std::vector<ExportPerson> people; // ID order
    MarriageTable marriages;
    std::vector<int> position; // [id]: index in people, -1 when not there
    std::vector<bool> leftOut; // [id]: left out as living, so unlinked

    // Whether a link to `id` may be written: an individual of the file not left out.
    bool linkable(int id) const {
        return id >= 1 && id <= individualCount && !leftOut[static_cast<std::size_t>(id)];
    }

    std::span<const std::int16_t> marriagesOf(const ExportPerson& p) const {
        return std::span(pool).subspan(p.marriages.first, p.marriages.count);
    }
    std::span<const std::int16_t> childrenOf(const ExportPerson& p) const {
        return std::span(pool).subspan(p.children.first, p.children.count);
    }

    const ExportPerson* person(int id) const {
        if (id < 1 || id >= static_cast<int>(position.size()) ||
            position[static_cast<std::size_t>(id)] < 0) {
            return nullptr;
        }
        return &people[static_cast<std::size_t>(position[static_cast<std::size_t>(id)])];
    }
    // The other partner of a marriage, seen from `id`.
    static std::int16_t spouseOf(const ExportMarriage& marriage, std::int16_t id) {
        return marriage.partner1 == id ? marriage.partner2 : marriage.partner1;
    }
};

// What to read: the NAME and MISC files are open in `db`, the ADDRESS file when
// `withAddresses`. `marks` is the selection table (entries 0 to individualCount + 1); an
// individual is exported when its mark is not 0. `spanStart` is where the living rule's span
// begins (living_rule.hpp).
struct ExportSource {
    database::Database& db;
    std::span<const std::int16_t> marks;
    bool withAddresses = false;
    DateValue spanStart;
};
ExportSet readExportSet(const ExportSource& source);

// A comment chain as the report reads it: each record's text up to its first three blanks, a
// record ending in a blank followed after one blank, a full one running on.
std::string joinCommentPieces(std::span<const std::string> pieces);

} // namespace exports
