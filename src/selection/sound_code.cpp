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

SoundCode scan(std::string_view buffer, int length, Stops stops) {
    SoundCode code;
    std::size_t stored = 0;
    int previousLetter = 0;
    char previousDigit = 0;
    const auto end = std::min(buffer.size(), static_cast<std::size_t>(std::max(length, 0)));
    for (std::size_t k = 0; k < end && stored < code.chars.size(); ++k) {
        int c = static_cast<unsigned char>(buffer[k]) - 64;
        if (c > Letters) {
            c -= 32; // lower-case letters become 1 to 26
        }
        if (stored > 0 && c >= FirstAccented && c <= LastAccented) {
            c = LetterA;
        }
        if (c < 1 || c > Letters) {
            if (stored == 0) {
                continue;
            }
            break;
        }
        if (c == previousLetter) {
            continue;
        }
        previousLetter = c;
        const char digit = SoundexDigits[static_cast<std::size_t>(c - 1)];
        if (stored == 0) {
            code.chars[0] = static_cast<char>('A' + c - 1);
            previousDigit = digit;
            stored = 1;
            if (stops.atMismatch != nullptr && code.chars[0] != stops.atMismatch->chars[0]) {
                break;
            }
            continue;
        }
        if (digit == '0' || digit == previousDigit) {
            continue;
        }
        code.chars[stored] = digit;
        previousDigit = digit;
        if (stops.atMismatch != nullptr && digit != stops.atMismatch->chars[stored]) {
            break;
        }
        ++stored;
        if (stops.atTarget != nullptr && code == *stops.atTarget) {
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
