#include "platform/decimal_digits.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// The digits land right-aligned before the end, two at a time or one, and only the lowest fit
// when there is less room than digits; what they do not reach stays as it was.
TEST(DecimalDigits, PutsTheLowestDigitsThatFitBeforeTheEnd) {
    const struct {
        unsigned n;
        int room;
        const char* shown;
        int written;
    } cases[] = {
        {0, 5, ".....", 0},      {7, 5, "....7", 1},     {42, 5, "...42", 2},
        {305, 5, "..305", 3},    {1850, 5, ".1850", 4},  {32767, 5, "32767", 5},
        {1234, 3, "..234", 3},   {1234, 2, "...34", 2},  {1234, 1, "....4", 1},
        {100, 5, "..100", 3},    {12345, 0, ".....", 0}, {4294967295U, 5, "67295", 5},
        {10, 5, "...10", 2},     {10000, 5, "10000", 5}, {99999, 5, "99999", 5},
        {100000, 5, "00000", 5}, {10000, 4, ".0000", 4},
    };
    for (const auto& c : cases) {
        std::string text(5, '.');
        char* const end = text.data() + text.size();
        const char* first = platform::putDigitsBefore(end, c.n, c.room);
        EXPECT_EQ(text, c.shown) << c.n << " in " << c.room;
        EXPECT_EQ(end - first, c.written) << c.n << " in " << c.room;
    }
}

// A negative number has its sign in front while the room lasts; zero is one digit.
TEST(DecimalDigits, PutsASignedNumberOrItsLastCharacters) {
    const struct {
        int n;
        int room;
        const char* shown;
    } cases[] = {
        {0, 3, "....0"},   {-5, 3, "...-5"},    {-15, 3, "..-15"}, {-150, 3, "..150"},
        {999, 3, "..999"}, {0, 0, "....."},     {-7, 5, "...-7"},  {-32768, 5, "32768"},
        {42, 5, "...42"},  {-1234, 5, "-1234"},
    };
    for (const auto& c : cases) {
        std::string text(5, '.');
        platform::putNumberBefore(text.data() + text.size(), c.n, c.room);
        EXPECT_EQ(text, c.shown) << c.n << " in " << c.room;
    }
}

} // namespace
