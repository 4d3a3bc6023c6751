#include "report/qualifier_marks.hpp"

#include <gtest/gtest.h>

namespace {

using database::Qualified;

// Every byte of flags gives each value the mark it has on its own.
TEST(QualifierMarks, GiveEachValueItsOwnMarkForEveryFlagByte) {
    const report::QualifierMarks marks;
    for (const auto which :
         {Qualified::Father, Qualified::Mother, Qualified::Birth, Qualified::Death}) {
        for (int flags = 0; flags < 256; ++flags) {
            const auto byte = static_cast<std::uint8_t>(flags);
            EXPECT_EQ(marks.of(byte, which), database::qualifierMark(byte, which))
                << static_cast<int>(which) << " " << flags;
        }
    }
}

} // namespace
