#pragma once

#include "database/name_record.hpp"
#include "selection/sound_code.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace report {

// The codes of the two surnames coded last, kept with them: lines listed in surname order
// give the same surname again and again, and in ID order a spouse's line comes between the
// lines of brothers and sisters.
class RememberedSoundex {
  public:
    static constexpr auto Width =
        static_cast<std::size_t>(database::name_layout::individual::SurnameWidth);

    // The code of the first `length` characters of `surname`. A surname as wide as the stored
    // field is compared whole with the ones before, in a few wide steps.
    selection::SoundCode codeOf(std::string_view surname, int length) {
        if (surname.size() != Width) {
            return selection::soundexCode(surname, length);
        }
        if (entries_[latest_].holds(surname, length)) {
            return entries_[latest_].code;
        }
        latest_ = 1 - latest_;
        auto& other = entries_[latest_];
        if (!other.holds(surname, length)) {
            // The one coded longer ago gives way.
            std::memcpy(other.surname.data(), surname.data(), Width);
            other.length = length;
            other.code = selection::soundexCode(surname, length);
            other.known = true;
        }
        return other.code;
    }

  private:
    struct Entry {
        std::array<char, Width> surname{};
        int length = 0;
        selection::SoundCode code;
        bool known = false;

        bool holds(std::string_view asked, int askedLength) const {
            return known && length == askedLength &&
                   std::memcmp(asked.data(), surname.data(), Width) == 0;
        }
    };

    std::array<Entry, 2> entries_{};
    std::size_t latest_ = 0;
};

} // namespace report
