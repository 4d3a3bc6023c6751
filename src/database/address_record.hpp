#pragma once

#include "database/date_value.hpp"
#include "database/file_stamp.hpp"
#include "platform/bytes.hpp"
#include "platform/fixed_text.hpp"

#include <cstdint>

namespace database {

// The ADDRESS file comes in two record layouts, told apart by the header's layoutVersion.
enum class AddressLayout { Short, Wide };

inline AddressLayout addressLayoutOf(std::int16_t layoutVersion) {
    // Files of the suite never hold a negative version; anything but 0 is the newer layout.
    return layoutVersion == 0 ? AddressLayout::Short : AddressLayout::Wide;
}

namespace address_layout {
inline constexpr int ShortRecordLength = 108;
inline constexpr int WideRecordLength = 152;
inline constexpr char FileType = 'A';

inline constexpr int recordLength(AddressLayout layout) {
    return layout == AddressLayout::Short ? ShortRecordLength : WideRecordLength;
}

namespace header {
inline constexpr int FileTypeAt = 0;
inline constexpr int LayoutVersion = 1;
inline constexpr int FileStampAt = 5;
} // namespace header

inline constexpr int FromDate = 10;
inline constexpr int ToDate = 14;

namespace short_record {
inline constexpr int PhoneArea = 18;
inline constexpr int PhoneExchange = 20;
inline constexpr int PhoneLine = 22;
inline constexpr int Street1 = 24;
inline constexpr int Street2 = 54;
inline constexpr int StreetWidth = 30;
inline constexpr int City = 84;
inline constexpr int CityWidth = 15;
inline constexpr int State = 99;
inline constexpr int StateWidth = 4;
inline constexpr int Zip = 103;
inline constexpr int ZipWidth = 5;
} // namespace short_record

namespace wide_record {
inline constexpr int Phone = 18;
inline constexpr int PhoneWidth = 14;
inline constexpr int Street1 = 32;
inline constexpr int Street2 = 62;
inline constexpr int StreetWidth = 30;
inline constexpr int City = 92;
inline constexpr int CityWidth = 20;
inline constexpr int State = 112;
inline constexpr int StateWidth = 12;
inline constexpr int PostalCode = 124;
inline constexpr int PostalCodeWidth = 12;
inline constexpr int Country = 136;
inline constexpr int CountryWidth = 16;
} // namespace wide_record
} // namespace address_layout

struct AddressHeader {
    char fileType = 0;
    std::int16_t layoutVersion = 0;
    FileStamp fileStamp{};

    static AddressHeader from(platform::ByteSpan bytes) {
        using namespace address_layout::header;
        return {static_cast<char>(platform::readByte(bytes, FileTypeAt)),
                platform::readInt16(bytes, LayoutVersion), readFileStamp(bytes, FileStampAt)};
    }
};

// One residence. The short layout keeps the telephone number as three numbers and a ZIP code
// and has no country; the wide layout keeps the telephone as free text, a postal code and a
// country. The texts keep the widths of the layout they were read from.
struct AddressRecord {
    AddressLayout layout = AddressLayout::Wide;
    DateValue fromDate;
    DateValue toDate;
    std::int16_t phoneArea = 0;
    std::int16_t phoneExchange = 0;
    std::int16_t phoneLine = 0;
    platform::FixedText phone;
    platform::FixedText street1;
    platform::FixedText street2;
    platform::FixedText city;
    platform::FixedText state;
    platform::FixedText postalCode; // the ZIP code in the short layout
    platform::FixedText country;

    // An address stops being current once any part of its end date is recorded.
    bool isCurrent() const { return toDate.isEmpty(); }

    static AddressRecord from(platform::ByteSpan bytes, AddressLayout layout) {
        using platform::FixedText;
        using platform::readInt16;
        using platform::readText;
        AddressRecord r;
        r.layout = layout;
        r.fromDate = DateValue::read(bytes, address_layout::FromDate);
        r.toDate = DateValue::read(bytes, address_layout::ToDate);
        if (layout == AddressLayout::Short) {
            using namespace address_layout::short_record;
            r.phoneArea = readInt16(bytes, PhoneArea);
            r.phoneExchange = readInt16(bytes, PhoneExchange);
            r.phoneLine = readInt16(bytes, PhoneLine);
            r.street1 = FixedText::of(readText(bytes, Street1, StreetWidth));
            r.street2 = FixedText::of(readText(bytes, Street2, StreetWidth));
            r.city = FixedText::of(readText(bytes, City, CityWidth));
            r.state = FixedText::of(readText(bytes, State, StateWidth));
            r.postalCode = FixedText::of(readText(bytes, Zip, ZipWidth));
        } else {
            using namespace address_layout::wide_record;
            r.phone = FixedText::of(readText(bytes, Phone, PhoneWidth));
            r.street1 = FixedText::of(readText(bytes, Street1, StreetWidth));
            r.street2 = FixedText::of(readText(bytes, Street2, StreetWidth));
            r.city = FixedText::of(readText(bytes, City, CityWidth));
            r.state = FixedText::of(readText(bytes, State, StateWidth));
            r.postalCode = FixedText::of(readText(bytes, PostalCode, PostalCodeWidth));
            r.country = FixedText::of(readText(bytes, Country, CountryWidth));
        }
        return r;
    }
};

} // namespace database
