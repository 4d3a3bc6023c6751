/*
 * Turns options into bytes of the option string and back. Reads and writes go through `byteAt` and
 * `setByteAt`, which change positions counted from 1 into indexes and guard the string's end.
 * `optionValue` and `setOptionValue` choose between one byte and two by the field's kind, and the
 * defaults and the displayed text are built on them.
 */
#include "options/option_string.hpp"

#include "platform/bytes.hpp"
#include "platform/text_helpers.hpp"

#include <algorithm>
#include <limits>

namespace options {
namespace {

// Position 0 becomes a huge unsigned index, so it too fails the width test and reads as a blank.
// The unsigned byte keeps codes 128 to 255 from turning negative.
std::uint8_t byteAt(const platform::FixedText& options, int position) {
    const auto i = static_cast<std::size_t>(position - 1);
    return i < options.width() ? static_cast<std::uint8_t>(options[i])
                               : static_cast<std::uint8_t>(' ');
}

// A write outside the string is dropped; the string never grows.
void setByteAt(platform::FixedText& options, int position, std::uint8_t value) {
    const auto i = static_cast<std::size_t>(position - 1);
    if (i < options.width()) {
        options.set(i, static_cast<char>(value));
    }
}

} // namespace

char optionChar(const platform::FixedText& options, int position) {
    return static_cast<char>(byteAt(options, position));
}

int optionByte(const platform::FixedText& options, int position) {
    return byteAt(options, position);
}

// Low byte first: bytes 44 and 1 give 44 + 256 = 300. Two blanks give 8224, not 0.
std::int16_t optionInt16(const platform::FixedText& options, int position) {
    const std::uint8_t bytes[2] = {byteAt(options, position), byteAt(options, position + 1)};
    return platform::readInt16(bytes, 0);
}

int optionValue(const platform::FixedText& options, const OptionField& field) {
    return field.kind == OptionKind::Int16 ? optionInt16(options, field.position)
                                           : optionByte(options, field.position);
}

void setOptionValue(platform::FixedText& options, const OptionField& field, long value) {
    // 40000 is clamped to 32767 and stored as bytes 255 and 127.
    if (field.kind == OptionKind::Int16) {
        std::uint8_t bytes[2] = {};
        platform::writeInt16(bytes, 0,
                             static_cast<std::int16_t>(
                                 std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                                  std::numeric_limits<std::int16_t>::max())));
        setByteAt(options, field.position, bytes[0]);
        setByteAt(options, field.position + 1, bytes[1]);
        return;
    }
    setByteAt(options, field.position, static_cast<std::uint8_t>(std::clamp<long>(value, 0, 255)));
}

platform::FixedText defaultOptionString(int formsWidth) {
    platform::FixedText options(OptionStringLength);
    for (const auto& field : OptionFields) {
        setOptionValue(options, field, field.defaultValue);
    }
    // The table has a PW entry, so the lookup cannot return null here; renaming that entry would
    // break this line.
    setOptionValue(options, *optionNamed("PW"), formsWidth);
    return options;
}

std::string optionFieldText(const platform::FixedText& options, const OptionField& field,
                            int width) {
    const auto fieldWidth = static_cast<std::size_t>(width);
    const int value = optionValue(options, field);
    // A byte of 8 in a two-cell field shows as " 8".
    const std::string text = field.kind == OptionKind::Character
                                 ? std::string(1, static_cast<char>(value))
                                 : platform::rightAligned(value, fieldWidth);
    // A digit past the field would join the next cell.
    return platform::FixedText(fieldWidth, text).str();
}

} // namespace options
