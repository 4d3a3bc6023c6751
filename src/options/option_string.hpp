#pragma once

#include "platform/fixed_text.hpp"
#include "session/session_block.hpp"

#include <string>

namespace options {

inline constexpr int OptionStringLength = 34;

// How an option is held in the string. Positions count from 1.
enum class OptionKind { Character, Byte, Int16 };
OptionKind optionKind(int position);

// The defaults, with the page width taken from the printer's forms width.
platform::FixedText defaultOptionString(int formsWidth);

// The text an option shows in its field of the given width: the character itself, a byte's
// code or a 16-bit number right-aligned.
std::string optionFieldText(const platform::FixedText& options, int position, int width);

// The editor's copy of the option string and the page shown in the inner panel (0: none).
struct OptionsEditor {
    platform::FixedText workingOptions{OptionStringLength};
    int optionPage = 0;
};

// Takes a 34-character options entry handed over as it is; otherwise builds the defaults and
// stores them in the block.
void initReportOptions(session::SessionBlock& block, OptionsEditor& editor, int formsWidth);

} // namespace options
