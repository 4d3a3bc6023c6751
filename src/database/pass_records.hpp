#pragma once

#include "database/address_record.hpp"
#include "database/database.hpp"
#include "database/misc_layout.hpp"
#include "database/name_record.hpp"
#include "database/record_views.hpp"
#include "platform/record_file.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

namespace database {

// Items 1 to a limit of a file whose record n + 1 is item n, where the file holds them whole
// in memory: a look-up is one compare, and the item comes with its length fixed, so a view
// reads its fields without a check each. Anything else (an item outside the limit or past the
// whole records, a file read record by record, another record length) is not held.
template <std::size_t Length> class WholeItems {
  public:
    using Item = std::span<const std::uint8_t, Length>;

    WholeItems(const platform::RecordFile& file, std::uint64_t limit) {
        const auto whole = file.wholeRecordsInMemory();
        if (file.recordLength() != static_cast<int>(Length) || whole < 2) {
            return;
        }
        base_ = file.recordInMemory(2).data();
        count_ = std::min(limit, whole - 1);
    }

    bool holds(std::int16_t item) const { return indexOf(item) < count_; }
    // Only for an item held.
    Item at(std::int16_t item) const { return Item(base_ + indexOf(item) * Length, Length); }
    // Whether the item is neither held nor 0, in one compare: items below 0 wrap round past
    // any count.
    bool beyond(std::int16_t item) const {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(item)) > count_;
    }
    // The item where it is held, else a record of zeros.
    Item atOrZeros(std::int16_t item) const {
        static constexpr std::array<std::uint8_t, Length> Zeros{};
        return Item(holds(item) ? base_ + indexOf(item) * Length : Zeros.data(), Length);
    }

  private:
    // Items 0 and below wrap round to an index past any count.
    static std::uint64_t indexOf(std::int16_t item) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(item) - 1);
    }

    const std::uint8_t* base_ = nullptr;
    std::uint64_t count_ = 0;
};

// The NAME records and MISC items as a pass over the whole database looks them up, tens of
// thousands of times: in place where the files hold them whole in memory, else as
// nameRecordOf and miscRecordOf read them, into the file's buffer.
class PassRecords {
  public:
    explicit PassRecords(Database& db)
        : db_(db),
          names_(db.files.name, static_cast<std::uint64_t>(std::max<int>(db.individualCount, 0))),
          misc_(db.files.misc, std::numeric_limits<std::uint64_t>::max()) {}

    NameView name(std::int16_t id) const {
        return names_.holds(id) ? NameView(std::in_place, names_.at(id)) : nameReadInto(id);
    }
    // As name() and marriage(), where item 0, which links to nothing, reads as a record of zeros
    // (no individual, no marriage) without a branch: a walk meets links of 0 as often as not.
    // The scan and the chains of children never look up 0, and there name() and marriage(),
    // which test for an item held first, cost fewer instructions and fewer guesses.
    NameView nameOrNone(std::int16_t id) const {
        if (names_.beyond(id)) [[unlikely]] {
            return nameReadInto(id);
        }
        return NameView(std::in_place, names_.atOrZeros(id));
    }
    MarriageView marriageOrNone(std::int16_t item) const {
        if (misc_.beyond(item)) [[unlikely]] {
            return MarriageView(miscReadInto(item));
        }
        return MarriageView(std::in_place, misc_.atOrZeros(item));
    }
    MarriageView marriage(std::int16_t item) const {
        return misc_.holds(item) ? MarriageView(std::in_place, misc_.at(item))
                                 : MarriageView(miscReadInto(item));
    }
    PlacesView places(std::int16_t item) const {
        return PlacesView(misc_.holds(item) ? platform::ByteSpan(misc_.at(item))
                                            : miscReadInto(item));
    }
    // ADDRESS item n, in place where the file holds it whole in memory; its length is the
    // layout's, so it is not fixed here.
    platform::ByteSpan address(std::int16_t item) const {
        const auto inPlace = db_.files.address.recordInMemory(item + 1L);
        return item > 0 && !inPlace.empty() ? inPlace : addressReadInto(item);
    }
    // The part of ADDRESS item n that both layouts share, its dates among it, at a length
    // fixed here, so that the fields are read without a check each; an item that cannot be read
    // whole reads as zeros.
    std::span<const std::uint8_t, address_layout::ShortRecordLength>
    addressHead(std::int16_t item) const {
        return platform::wholeRecord<address_layout::ShortRecordLength>(address(item));
    }
    Database& database() const { return db_; }

  private:
    // The records not held, read into the file's buffer; out of line, so that the walks that
    // look records up keep their registers for the records held.
    NameView nameReadInto(std::int16_t id) const;
    platform::ByteSpan miscReadInto(std::int16_t item) const;
    platform::ByteSpan addressReadInto(std::int16_t item) const;

    Database& db_;
    WholeItems<name_layout::RecordLength> names_;
    WholeItems<misc_layout::RecordLength> misc_;
};

} // namespace database
