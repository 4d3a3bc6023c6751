#pragma once

#include "database/record_views.hpp"
#include "platform/fixed_text.hpp"
#include "platform/inline_text.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace report {

inline constexpr int AddressWidth = 120;

// The address parts joined by a comma and a blank, empty parts left out, in a text of 120
// addressed by 1-based positions.
class AddressText {
  public:
    void put(int position, std::string_view part) {
        if (position < 1 || position > AddressWidth) {
            return;
        }
        const auto at = static_cast<std::size_t>(position - 1);
        platform::copyShortText(text_.data() + at, part.data(),
                                std::min(part.size(), text_.width() - at));
    }
    void set(int position, char c) { put(position, std::string_view(&c, 1)); }
    // Where the first two blanks at or after `from` stand; one past the text when nowhere.
    int firstTwoBlanks(int from) const {
        const auto found =
            platform::findBlankRun(str(), static_cast<std::size_t>(std::max(from, 1) - 1), 2);
        return found == std::string_view::npos ? AddressWidth + 1 : static_cast<int>(found) + 1;
    }
    std::string_view str() const { return text_.view(); }
    // No two blanks in a row start before this position of the finished text.
    int settled() const { return settled_; }
    void settle(int position) { settled_ = position; }

  private:
    // In place, not on the heap: an address is put together for every residence listed.
    platform::InlineText<static_cast<std::size_t>(AddressWidth)> text_;
    int settled_ = 1;
};

// The address of a residence as the report shows it.
AddressText assembleAddress(const database::AddressView& a);

// The address assembled last and the residence it is: a couple listed one after the other
// share theirs.
class RememberedAddress {
  public:
    const AddressText& of(std::int16_t item, const database::AddressView& a) {
        if (item != item_) {
            text_ = assembleAddress(a);
            item_ = item;
        }
        return text_;
    }

  private:
    std::int16_t item_ = 0;
    AddressText text_;
};

} // namespace report
