#pragma once

#include "database/file_stamp.hpp"
#include "platform/bytes.hpp"
#include "selection/selection_rule.hpp"

#include <cstdint>
#include <vector>

namespace selection {

// The SELECT work file: 101-byte records written and read in sequence. Record 1 is the header,
// then one record per rule, then the marks of 100 IDs per set record (byte 100 unused).
namespace select_layout {
inline constexpr int RecordLength = 101;
inline constexpr char FileType = 'W';
inline constexpr std::uint8_t FileVersion = 5;
inline constexpr int MarksPerRecord = 100;
// Place patterns keep only their first 20 characters in the file.
inline constexpr std::size_t StoredPlaceWidth = 20;

namespace header {
inline constexpr int FileTypeAt = 0;
inline constexpr int FileVersionAt = 1;
inline constexpr int FileStampAt = 2;
inline constexpr int RuleCount = 12;
inline constexpr int SetSize = 13;
inline constexpr int SelectedCount = 15;
inline constexpr int BaseLetterCode = 17;
inline constexpr int SecondaryOptions = 18;
inline constexpr int SecondaryCount = 19;
inline constexpr int LowMarkedId = 23;
inline constexpr int HighMarkedId = 25;
} // namespace header

namespace rule {
inline constexpr int RuleNumber = 0;
inline constexpr int FieldMask = 1;
inline constexpr int LowId = 3;
inline constexpr int HiId = 5;
inline constexpr int Sex = 7;
inline constexpr int Surname = 8;
inline constexpr int Given = 23;
inline constexpr int LowBirth = 43;
inline constexpr int HiBirth = 47;
inline constexpr int LowDeath = 51;
inline constexpr int HiDeath = 55;
inline constexpr int BirthPlace = 59;
inline constexpr int DeathPlace = 79;
inline constexpr int StatusCodes = 99;
} // namespace rule
} // namespace select_layout

// Only the bits of the six marks travel in a set record's byte.
inline constexpr std::uint8_t StoredMarkBits = 63;

struct SelectHeader {
    char fileType = 0;
    std::uint8_t fileVersion = 0;
    database::FileStamp fileStamp{};
    std::uint8_t ruleCount = 0;
    std::int16_t setSize = 0;
    std::int16_t selectedCount = 0;
    std::uint8_t baseLetterCode = 0;
    std::uint8_t secondaryOptions = 0;
    std::int16_t secondaryCount = 0;
    std::int16_t lowMarkedId = 1;
    std::int16_t highMarkedId = 0;

    static SelectHeader from(platform::ByteSpan record);
    std::vector<std::uint8_t> record() const;

    bool hasTypeAndVersion() const {
        return fileType == select_layout::FileType && fileVersion == select_layout::FileVersion;
    }
    // Set records needed for `setSize` marks.
    long setRecords() const;
    // The bytes a file must hold for every rule record and every mark this header announces.
    std::uint64_t bytesNeeded() const;
    // A header a reader can act on: its type and version, at most nine rules, no negative
    // set size, and a file of `fileBytes` long enough for all it announces.
    bool isUsable(std::uint64_t fileBytes) const;
};

std::vector<std::uint8_t> ruleRecord(int ruleNumber, const SelectionRule& rule);
// The rule a record holds; a place pattern comes back padded with blanks past its 20
// characters.
SelectionRule ruleFromRecord(platform::ByteSpan record);

// The set record that holds ID `id`'s mark, counting set records from 1, and its byte there.
inline long setRecordOf(int id) {
    return (id - 1) / select_layout::MarksPerRecord + 1;
}
inline int markByteOf(int id) {
    return (id - 1) % select_layout::MarksPerRecord;
}

} // namespace selection
