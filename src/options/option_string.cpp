#include "options/option_string.hpp"

#include "forms/text_helpers.hpp"
#include "platform/bytes.hpp"

namespace options {
namespace {

constexpr int FirstPagePosition = 25;
constexpr int PageWidthPosition = 27;

std::int16_t int16At(const platform::FixedText& options, int position) {
    const auto low = static_cast<std::uint8_t>(options[static_cast<std::size_t>(position - 1)]);
    const auto high = static_cast<std::uint8_t>(options[static_cast<std::size_t>(position)]);
    const std::uint8_t bytes[2] = {low, high};
    return platform::readInt16(bytes, 0);
}

void setInt16At(platform::FixedText& options, int position, std::int16_t value) {
    std::uint8_t bytes[2] = {};
    platform::writeInt16(bytes, 0, value);
    options.set(static_cast<std::size_t>(position - 1), static_cast<char>(bytes[0]));
    options.set(static_cast<std::size_t>(position), static_cast<char>(bytes[1]));
}

} // namespace

OptionKind optionKind(int position) {
    switch (position) {
    case FirstPagePosition:
    case PageWidthPosition:
        return OptionKind::Int16;
    case 17:
    case 21:
    case 29:
    case 30:
        return OptionKind::Byte;
    default:
        return OptionKind::Character;
    }
}

platform::FixedText defaultOptionString(int formsWidth) {
    std::string text = "YNNNNYYYYYNNYASA";
    text += static_cast<char>(35);
    text += "YYN";
    text += static_cast<char>(15);
    text += "1YN";
    text += "  "; // first page number, set below
    text += "  "; // page width, set below
    text += static_cast<char>(8);
    text += static_cast<char>(0);
    text += "2113";
    auto options = platform::FixedText::of(text);
    setInt16At(options, FirstPagePosition, 1);
    setInt16At(options, PageWidthPosition, static_cast<std::int16_t>(formsWidth));
    return options;
}

std::string optionFieldText(const platform::FixedText& options, int position, int width) {
    const auto fieldWidth = static_cast<std::size_t>(width);
    const auto byte = static_cast<std::uint8_t>(options[static_cast<std::size_t>(position - 1)]);
    std::string text;
    switch (optionKind(position)) {
    case OptionKind::Int16:
        text = forms::rightAligned(int16At(options, position), fieldWidth);
        break;
    case OptionKind::Byte:
        text = forms::rightAligned(byte, fieldWidth);
        break;
    case OptionKind::Character:
        text = std::string(1, static_cast<char>(byte));
        break;
    }
    // A number too long for its field is cut: a digit past it would join the next cell.
    return platform::FixedText(fieldWidth, text).str();
}

void initReportOptions(session::SessionBlock& block, OptionsEditor& editor, int formsWidth) {
    auto& entry = block.programSettings[session::ReportOptionsEntry];
    if (entry.width() == OptionStringLength) {
        editor.workingOptions = entry;
        return;
    }
    editor.workingOptions = defaultOptionString(formsWidth);
    entry = editor.workingOptions;
}

} // namespace options
