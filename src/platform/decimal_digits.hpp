#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace platform {

// "00" to "99", so that numbers are written two digits to a division.
inline constexpr std::string_view DigitPairs = "00010203040506070809"
                                               "10111213141516171819"
                                               "20212223242526272829"
                                               "30313233343536373839"
                                               "40414243444546474849"
                                               "50515253545556575859"
                                               "60616263646566676869"
                                               "70717273747576777879"
                                               "80818283848586878889"
                                               "90919293949596979899";

// The two digits of n, 0 to 99, at `at`.
inline void putTwoDigits(char* at, unsigned n) {
    std::memcpy(at, DigitPairs.data() + 2 * n, 2);
}

// Writes the decimal digits of n so that the last one lands just before `end`, no more than
// `room` of them (the lowest, when n has more); n = 0 writes none. Returns where the first
// digit written is (`end` when none).
inline char* putDigitsBefore(char* end, unsigned n, std::ptrdiff_t room) {
    char* at = end;
    // Up to five digits with room for them all, as every ID is: pairs without a loop.
    if (room >= 5 && n < 100000) {
        if (n >= 100) {
            at -= 2;
            putTwoDigits(at, n % 100);
            n /= 100;
            if (n >= 100) {
                at -= 2;
                putTwoDigits(at, n % 100);
                n /= 100;
            }
        }
        if (n >= 10) {
            at -= 2;
            putTwoDigits(at, n);
        } else if (n > 0) {
            *--at = static_cast<char>('0' + n);
        }
        return at;
    }
    while (n >= 10 && end - at + 2 <= room) {
        at -= 2;
        putTwoDigits(at, n % 100);
        n /= 100;
    }
    if (n > 0 && end - at < room) {
        *--at = static_cast<char>('0' + n % 10);
    }
    return at;
}

// n in decimal, a minus sign in front when it is negative, so that its last character lands
// just before `end`: no more than `room` characters, the last ones when it has more. Returns
// where the first character written is.
inline char* putNumberBefore(char* end, int n, std::ptrdiff_t room) {
    const auto magnitude = n < 0 ? 0U - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    char* at = putDigitsBefore(end, magnitude, room);
    if (magnitude == 0 && room > 0) {
        *--at = '0';
    }
    if (n < 0 && end - at < room) {
        *--at = '-';
    }
    return at;
}

} // namespace platform
