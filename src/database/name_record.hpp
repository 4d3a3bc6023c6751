/*
 * Turns the raw 100-byte records of the NAME file into values. Record 1 becomes a NameHeader and
 * later records become IndividualRecords, both by reading fixed offsets from a byte span. Nothing
 * is validated here: counts and links come out as stored, and the code that opens the file or
 * walks the chains has to check them. The qualifier byte stays packed until qualifierMark turns
 * one of its bit pairs into a printable character.
 */
#pragma once

#include "database/date_value.hpp"
#include "database/file_stamp.hpp"
#include "platform/bytes.hpp"
#include "platform/fixed_text.hpp"

#include <cstdint>

namespace database {

// Where each field of the NAME file lives; the database writer uses the same offsets.
namespace name_layout {
inline constexpr int RecordLength = 100;
inline constexpr char FileType = 'N';

namespace header {
inline constexpr int FileTypeAt = 0;
inline constexpr int IndividualCount = 3;
inline constexpr int FileStampAt = 5;
} // namespace header

namespace individual {
// Links take two bytes each. Some bytes have no constant here, such as 17 and 18 between
// MarriageRec and AddressRec, so the offsets can't be worked out by adding up field sizes.
inline constexpr int RecordId = 1;
inline constexpr int FatherId = 3;
inline constexpr int MotherId = 5;
inline constexpr int FirstChildId = 7;
inline constexpr int NextChildOfFather = 9;
inline constexpr int NextChildOfMother = 11;
inline constexpr int PlacesRec = 13;
inline constexpr int MarriageRec = 15;
inline constexpr int AddressRec = 19;
inline constexpr int CommentRec = 21;
inline constexpr int OccupationRec = 25;
inline constexpr int QualifierFlags = 33;
inline constexpr int NameFlags = 34;
inline constexpr int Sex = 37;
inline constexpr int BirthDate = 38;
inline constexpr int DeathDate = 44;
inline constexpr int Surname = 50;
inline constexpr int SurnameWidth = 20;
// The surname ends at 50 + 20 = 70, where this begins, and 70 + 30 = 100 is the record length, so
// neither text can widen without changing the layout.
inline constexpr int Given = 70;
inline constexpr int GivenWidth = 30;
} // namespace individual
} // namespace name_layout

struct NameHeader {
    char fileType = 0;
    // Signed and as stored: openNameFile rejects a count above the records held and takes a
    // negative one as 0.
    std::int16_t individualCount = 0;
    FileStamp fileStamp{};

    static NameHeader from(platform::ByteSpan bytes) {
        using namespace name_layout::header;
        return {static_cast<char>(platform::readByte(bytes, FileTypeAt)),
                platform::readInt16(bytes, IndividualCount), readFileStamp(bytes, FileStampAt)};
    }
};

// Which value a pair of qualifier bits qualifies.
enum class Qualified { Father, Mother, Birth, Death };

// The mark printed right after a qualified value: a blank plus the values of the set bits,
// so one bit gives "*", "?" or "!" and both give "I" or "@".
inline char qualifierMark(std::uint8_t flags, Qualified which) {
    struct Pair {
        int shift;
        int lowValue;
        int highValue;
    };
    // Indexed by Qualified, so the order must match the enum. Each value owns two neighbouring
    // bits, Father the lowest pair and Death the highest.
    static constexpr Pair pairs[] = {{0, 10, 31}, {2, 10, 31}, {4, 31, 1}, {6, 31, 1}};
    const auto& pair = pairs[static_cast<int>(which)];
    int mark = ' ';
    if (flags & (1 << pair.shift)) {
        mark += pair.lowValue;
    }
    // For Birth with flags 0x30, shift 4 tests 0x10 and 0x20; both are set, so 32 + 31 + 1 = 64,
    // which is "@". For Father with flags 0x02 only this bit is set: 32 + 31 = 63, "?".
    if (flags & (2 << pair.shift)) {
        mark += pair.highValue;
    }
    return static_cast<char>(mark);
}

// One individual: the record of ID n is file record n + 1.
struct IndividualRecord {
    static constexpr std::uint8_t NeverUnderSpouseSurname = 0x80;

    std::int16_t recordId = 0;
    std::int16_t fatherId = 0;
    std::int16_t motherId = 0;
    std::int16_t firstChildId = 0;
    // A child stands in two chains at once, one for each parent. nextChild picks the link by
    // comparing fatherId with the parent being walked, and a link of 0 ends the walk.
    std::int16_t nextChildOfFather = 0;
    std::int16_t nextChildOfMother = 0;
    std::int16_t placesRec = 0;
    std::int16_t marriageRec = 0;
    std::int16_t addressRec = 0;
    std::int16_t commentRec = 0;
    std::int16_t occupationRec = 0;
    std::uint8_t qualifierFlags = 0;
    std::uint8_t nameFlags = 0;
    char sex = 0;
    DateValue birthDate;
    DateValue deathDate;
    platform::FixedText surname{name_layout::individual::SurnameWidth};
    platform::FixedText given{name_layout::individual::GivenWidth};

    // Both tests are false for any other byte, including the 0 of an empty record, so "not male"
    // doesn't mean female.
    bool isMale() const { return sex == 'M'; }
    bool isFemale() const { return sex == 'F'; }
    bool keepsOwnSurname() const { return (nameFlags & NeverUnderSpouseSurname) != 0; }

    // A zeroed buffer, which readIndividual supplies for an ID out of range, gives links of 0, so
    // walks started from it visit nothing.
    static IndividualRecord from(platform::ByteSpan bytes) {
        using namespace name_layout::individual;
        using platform::readByte;
        using platform::readInt16;
        IndividualRecord r;
        r.recordId = readInt16(bytes, RecordId);
        r.fatherId = readInt16(bytes, FatherId);
        r.motherId = readInt16(bytes, MotherId);
        r.firstChildId = readInt16(bytes, FirstChildId);
        r.nextChildOfFather = readInt16(bytes, NextChildOfFather);
        r.nextChildOfMother = readInt16(bytes, NextChildOfMother);
        r.placesRec = readInt16(bytes, PlacesRec);
        r.marriageRec = readInt16(bytes, MarriageRec);
        r.addressRec = readInt16(bytes, AddressRec);
        r.commentRec = readInt16(bytes, CommentRec);
        r.occupationRec = readInt16(bytes, OccupationRec);
        r.qualifierFlags = readByte(bytes, QualifierFlags);
        r.nameFlags = readByte(bytes, NameFlags);
        r.sex = static_cast<char>(readByte(bytes, Sex));
        r.birthDate = DateValue::read(bytes, BirthDate);
        r.deathDate = DateValue::read(bytes, DeathDate);
        r.surname = platform::readText(bytes, Surname, SurnameWidth);
        r.given = platform::readText(bytes, Given, GivenWidth);
        return r;
    }
};

} // namespace database
