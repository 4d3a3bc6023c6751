#pragma once

#include "database/name_record.hpp"
#include "selection/sound_code.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace report {

// The code of the surname coded last, kept with it: lines listed in surname order, and a
// spouse's line after its partner's, give the same surname again and again.
class RememberedSoundex {
  public:
    static constexpr auto Width =
        static_cast<std::size_t>(database::name_layout::individual::SurnameWidth);

    // The code of the first `length` characters of `surname`. A surname as wide as the stored
    // field is compared whole with the one before, in a few wide steps.
    selection::SoundCode codeOf(std::string_view surname, int length) {
        if (surname.size() != Width) {
            return selection::soundexCode(surname, length);
        }
        if (!known_ || length != length_ || std::memcmp(surname.data(), last_.data(), Width) != 0) {
            std::memcpy(last_.data(), surname.data(), Width);
            length_ = length;
            code_ = selection::soundexCode(surname, length);
            known_ = true;
        }
        return code_;
    }

  private:
    std::array<char, Width> last_{};
    int length_ = 0;
    selection::SoundCode code_;
    bool known_ = false;
};

} // namespace report
