#pragma once

#include "platform/bytes.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace startup {

// One SETUP # of the printer setup table: an 80-byte record, SETUP # n in record n + 2.
namespace setup_record {
inline constexpr int Length = 80;
inline constexpr int FirstSetupRecord = 3;
inline constexpr std::size_t Signature = 0; // "PRINT" when the entry is filled in
inline constexpr std::size_t PrinterByte = 6;
inline constexpr std::size_t FormsWidth = 7;
inline constexpr std::size_t FormsLength = 8;
inline constexpr std::uint8_t SequenceEnd = 255;

struct Slot {
    std::size_t offset;
    std::size_t length;
    bool endsAtMarker; // the last sequence is taken whole
};
inline constexpr std::array<Slot, 5> ControlSequences = {Slot{11, 10, true}, Slot{22, 6, true},
                                                         Slot{29, 6, true}, Slot{36, 6, true},
                                                         Slot{43, 6, false}};
} // namespace setup_record

struct SetupTableRecord {
    explicit SetupTableRecord(platform::ByteSpan bytes) : bytes_(bytes) {}

    bool initialised() const {
        return platform::readText(bytes_, setup_record::Signature, 5) == "PRINT";
    }
    std::uint8_t printerByte() const {
        return platform::readByte(bytes_, setup_record::PrinterByte);
    }
    std::uint8_t formsWidth() const { return platform::readByte(bytes_, setup_record::FormsWidth); }
    std::uint8_t formsLength() const {
        return platform::readByte(bytes_, setup_record::FormsLength);
    }
    // Control sequence 1 to 5 as it is sent: cut before its end marker where it has one.
    std::string controlSequence(int n) const {
        const auto& slot = setup_record::ControlSequences[static_cast<std::size_t>(n - 1)];
        auto text = platform::readText(bytes_, slot.offset, slot.length);
        if (slot.endsAtMarker) {
            const auto end = text.find(static_cast<char>(setup_record::SequenceEnd));
            if (end != std::string::npos) {
                text.resize(end);
            }
        }
        return text;
    }

  private:
    platform::ByteSpan bytes_;
};

} // namespace startup
