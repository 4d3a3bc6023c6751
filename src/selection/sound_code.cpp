#include "selection/sound_code.hpp"

#include <algorithm>
#include <cstddef>

namespace selection {
namespace {

constexpr int Letters = 26;
// Character codes 130 to 162 hold most accented letters of the PC character set; after the
// first letter they count as A.
constexpr int FirstAccented = 130 - 64 - 32;
constexpr int LastAccented = 162 - 64 - 32;
constexpr int LetterA = 1;

// Where a scan may stop before the field ends: at the code `target` (prefix mode), or at the
// first stored character that differs from target's there, after which no code can equal it.
struct Stops {
    const SoundCode* atTarget = nullptr;
    const SoundCode* atMismatch = nullptr;
};

// Characters 1 to 26 for the letters A to Z in either case, anything else outside them.
int letterOf(char byte) {
    int c = static_cast<unsigned char>(byte) - 64;
    if (c > Letters) {
        c -= 32; // lower-case letters become 1 to 26
    }
    return c;
}

bool isLetter(int c) {
    return c >= 1 && c <= Letters;
}

SoundCode scan(std::string_view buffer, int length, Stops stops) {
    SoundCode code;
    const auto end = std::min(buffer.size(), static_cast<std::size_t>(std::max(length, 0)));
    // What stands before the first letter is skipped; accented letters are no letters yet.
    std::size_t k = 0;
    while (k < end && !isLetter(letterOf(buffer[k]))) {
        ++k;
    }
    if (k == end) {
        return code;
    }
    int previousLetter = letterOf(buffer[k]);
    code.chars[0] = static_cast<char>('A' + previousLetter - 1);
    if (stops.atMismatch != nullptr && code.chars[0] != stops.atMismatch->chars[0]) {
        return code;
    }
    char previousDigit = SoundexDigits[static_cast<std::size_t>(previousLetter - 1)];
    // After it the first character that is no letter ends the code.
    for (std::size_t stored = 1, at = k + 1; at < end; ++at) {
        int c = letterOf(buffer[at]);
        if (c >= FirstAccented && c <= LastAccented) {
            c = LetterA;
        }
        if (!isLetter(c)) {
            break;
        }
        if (c == previousLetter) {
            continue;
        }
        previousLetter = c;
        const char digit = SoundexDigits[static_cast<std::size_t>(c - 1)];
        if (digit == '0' || digit == previousDigit) {
            continue;
        }
        code.chars[stored] = digit;
        previousDigit = digit;
        if (stops.atMismatch != nullptr && digit != stops.atMismatch->chars[stored]) {
            break;
        }
        ++stored;
        if (stored == code.chars.size() || (stops.atTarget != nullptr && code == *stops.atTarget)) {
            break;
        }
    }
    return code;
}

} // namespace

SoundCode soundexCode(std::string_view buffer, int length) {
    return scan(buffer, length, {});
}

SoundCode soundexCode(std::string_view buffer, int length, const SoundCode& target,
                      bool prefixMode) {
    return scan(buffer, length, {prefixMode ? &target : nullptr, nullptr});
}

bool soundsLike(std::string_view buffer, int length, const SoundCode& target, bool prefixMode) {
    return scan(buffer, length, {prefixMode ? &target : nullptr, &target}) == target;
}

} // namespace selection
