#pragma once

#include "options/option_layout.hpp"
#include "platform/fixed_text.hpp"
#include "session/session_block.hpp"

#include <cstdint>
#include <string>

namespace options {

inline constexpr int OptionStringLength = option_layout::Length;

// The option at `position` read as its kind holds it. A string too short for it reads blanks.
char optionChar(const platform::FixedText& options, int position);
int optionByte(const platform::FixedText& options, int position);
std::int16_t optionInt16(const platform::FixedText& options, int position);
// The option's value: a character's code, a byte's code or the 16-bit number.
int optionValue(const platform::FixedText& options, const OptionField& field);

// Stores `value` as the option's kind holds it: a character or a byte takes 0 to 255, an int16
// -32768 to 32767; a value outside is clamped, never wrapped.
void setOptionValue(platform::FixedText& options, const OptionField& field, long value);

// The defaults, with the page width taken from the printer's forms width.
platform::FixedText defaultOptionString(int formsWidth);

// The text an option shows in its field of the given width: the character itself, a byte's
// code or a 16-bit number right-aligned; a number too long for the field is cut.
std::string optionFieldText(const platform::FixedText& options, const OptionField& field,
                            int width);

// The editor's copy of the option string and the page shown in the inner panel (0: none).
struct OptionsEditor {
    platform::FixedText workingOptions{OptionStringLength};
    int optionPage = 0;
};

} // namespace options
