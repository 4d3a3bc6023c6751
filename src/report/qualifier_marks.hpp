#pragma once

#include "database/name_record.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace report {

// The mark after each qualified value for every byte of qualifier flags, worked out once a
// run: every line shows four of them.
class QualifierMarks {
  public:
    QualifierMarks() {
        for (std::size_t which = 0; which < marks_.size(); ++which) {
            for (std::size_t flags = 0; flags < marks_[which].size(); ++flags) {
                marks_[which][flags] = database::qualifierMark(
                    static_cast<std::uint8_t>(flags), static_cast<database::Qualified>(which));
            }
        }
    }
    char of(std::uint8_t flags, database::Qualified which) const {
        return marks_[static_cast<std::size_t>(which)][flags];
    }

  private:
    // Father, Mother, Birth and Death, as Qualified numbers them.
    std::array<std::array<char, 256>, 4> marks_{};
};

} // namespace report
