#pragma once

#include "platform/fixed_text.hpp"

#include <cstdint>
#include <vector>

namespace session {

// An array of the block with the bounds its builder chose.
template <typename T> struct BoundedArray {
    std::int16_t lower = 0;
    std::vector<T> entries;

    int upper() const { return lower + static_cast<int>(entries.size()) - 1; }
    bool has(int i) const { return i >= lower && i <= upper(); }
    T& operator[](int i) { return entries[static_cast<std::size_t>(i - lower)]; }
    const T& operator[](int i) const { return entries[static_cast<std::size_t>(i - lower)]; }
    friend bool operator==(const BoundedArray&, const BoundedArray&) = default;
};

using Int16Array = BoundedArray<std::int16_t>;
using TextArray = BoundedArray<platform::FixedText>;

// FileNameTable entries by their fixed index.
namespace names {
inline constexpr int PrinterDestination = 0;
inline constexpr int PrinterSetupTable = 1;
inline constexpr int NameFile = 2;
inline constexpr int AddressFile = 3;
inline constexpr int MiscFile = 4;
inline constexpr int IndexFile = 7;
inline constexpr int SelectWorkFile = 9;
inline constexpr int ReportFile = 13;
inline constexpr int RelationshipWorkFile = 14;
} // namespace names

// Colour element numbers: the screen roles of the ColourTable.
namespace element {
inline constexpr int Normal = 1;
inline constexpr int ShownValue = 4;
inline constexpr int Highlight = 5;
inline constexpr int Heading = 6;
inline constexpr int TextField = 7;
inline constexpr int UpperField = 8;
inline constexpr int NumberField = 9;
inline constexpr int FrameIdle = 10;
inline constexpr int FrameActive = 11;
} // namespace element

// printerSettings entries: 0 the packed printer bytes, 1 to 5 the printer control sequences.
inline constexpr int PrinterBytesEntry = 0;
inline constexpr int FirstPrinterControlEntry = 1;
inline constexpr int LastPrinterControlEntry = 5;

// The packed printer bytes of printerSettings entry 0, numbered from 1.
namespace printer_byte {
inline constexpr int SetupNumber = 1;
inline constexpr int Printer = 2; // the setup table's printer byte
inline constexpr int FormsWidth = 3;
inline constexpr int FormsLength = 4;
inline constexpr int Count = 4;
} // namespace printer_byte

// programSettings entries this program uses.
inline constexpr int DateFormatEntry = 0;
inline constexpr int ReportOptionsEntry = 5;

// The settings the suite's programs hand each other, members in their shared order.
struct SessionBlock {
    std::int16_t toneFrequency = 0;
    std::int16_t toneDuration = 0;
    std::int16_t reserved = 0; // belongs to the other programs; carried through untouched
    platform::FixedText frameChars;
    Int16Array foregroundColours;
    Int16Array backgroundColours;
    TextArray printerSettings;
    TextArray fileNames;
    TextArray programSettings;

    friend bool operator==(const SessionBlock&, const SessionBlock&) = default;

    // Byte n of printerSettings entry 0, as `printer_byte` names them.
    std::uint8_t printerByte(int n) const {
        return static_cast<std::uint8_t>(printerSettings[PrinterBytesEntry][n - 1]);
    }
    void setPrinterByte(int n, std::uint8_t value) {
        printerSettings[PrinterBytesEntry].set(n - 1, static_cast<char>(value));
    }
};

// What the program relies on being present; a block lacking any of it is refused at start.
// Returns an empty text when the block is usable, otherwise what is missing.
const char* missingSessionMember(const SessionBlock& block);

} // namespace session
