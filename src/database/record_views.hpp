#pragma once

#include "database/address_record.hpp"
#include "database/database.hpp"
#include "database/date_value.hpp"
#include "database/marriage_record.hpp"
#include "database/misc_layout.hpp"
#include "database/name_record.hpp"
#include "platform/bytes.hpp"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace database {

namespace name_at = name_layout::individual;
namespace short_at = address_layout::short_record;
namespace wide_at = address_layout::wide_record;

// The passes over the whole database (rule application, the report) read the family files
// through these views of the record bytes, in place: a pass reads tens of thousands of records,
// and making a record value with its texts of each one would cost more than all the work done
// with them.

// The fields of an individual's NAME record, read where they stand.
class NameView {
  public:
    explicit NameView(platform::ByteSpan bytes)
        : bytes_(platform::wholeRecord<name_layout::RecordLength>(bytes)) {}
    // A record known to be whole, as a pass finds it in memory: no length to check.
    NameView(std::in_place_t, std::span<const std::uint8_t, name_layout::RecordLength> whole)
        : bytes_(whole) {}

    std::int16_t recordId() const { return word(name_at::RecordId); }
    std::int16_t fatherId() const { return word(name_at::FatherId); }
    std::int16_t motherId() const { return word(name_at::MotherId); }
    std::int16_t firstChildId() const { return word(name_at::FirstChildId); }
    std::int16_t placesRec() const { return word(name_at::PlacesRec); }
    std::int16_t marriageRec() const { return word(name_at::MarriageRec); }
    std::int16_t addressRec() const { return word(name_at::AddressRec); }
    std::int16_t commentRec() const { return word(name_at::CommentRec); }
    std::int16_t occupationRec() const { return word(name_at::OccupationRec); }
    std::uint8_t qualifierFlags() const {
        return platform::readByte(bytes_, name_at::QualifierFlags);
    }
    bool isFemale() const { return sex() == 'F'; }
    bool keepsOwnSurname() const {
        return (platform::readByte(bytes_, name_at::NameFlags) &
                IndividualRecord::NeverUnderSpouseSurname) != 0;
    }
    char sex() const { return static_cast<char>(platform::readByte(bytes_, name_at::Sex)); }
    DateValue birthDate() const { return DateValue::read(bytes_, name_at::BirthDate); }
    DateValue deathDate() const { return DateValue::read(bytes_, name_at::DeathDate); }
    std::string_view surname() const { return text(name_at::Surname, name_at::SurnameWidth); }
    std::string_view given() const { return text(name_at::Given, name_at::GivenWidth); }
    platform::ByteSpan bytes() const { return bytes_; }
    // The next child in `parentId`'s chain after this one, as the father's or the mother's; both
    // are read and one chosen, as spouseAndNextOf chooses.
    std::int16_t nextChildOf(std::int16_t parentId) const {
        const std::int16_t ofFather = word(name_at::NextChildOfFather);
        const std::int16_t ofMother = word(name_at::NextChildOfMother);
        return fatherId() == parentId ? ofFather : ofMother;
    }

  private:
    std::int16_t word(int offset) const {
        return platform::readInt16(bytes_, static_cast<std::size_t>(offset));
    }
    std::string_view text(int offset, int width) const {
        return platform::textAt(bytes_, static_cast<std::size_t>(offset),
                                static_cast<std::size_t>(width));
    }

    std::span<const std::uint8_t, name_layout::RecordLength> bytes_;
};

// The fields of an ADDRESS record in either layout, read where they stand. The short layout
// has no phone text and no country: they read as empty, and its ZIP code as the postal code.
class AddressView {
  public:
    AddressView(platform::ByteSpan bytes, AddressLayout layout) : bytes_(bytes), layout_(layout) {}

    AddressLayout layout() const { return layout_; }
    bool wide() const { return layout_ == AddressLayout::Wide; }
    DateValue fromDate() const { return DateValue::read(bytes_, address_layout::FromDate); }
    // An address stops being current once any part of its end date is recorded.
    bool isCurrent() const { return DateValue::read(bytes_, address_layout::ToDate).isEmpty(); }

    std::int16_t phoneArea() const { return shortWord(address_layout::short_record::PhoneArea); }
    std::int16_t phoneExchange() const {
        return shortWord(address_layout::short_record::PhoneExchange);
    }
    std::int16_t phoneLine() const { return shortWord(address_layout::short_record::PhoneLine); }
    std::string_view phone() const { return wideText(wide_at::Phone, wide_at::PhoneWidth); }
    std::string_view street1() const {
        return pick(short_at::Street1, wide_at::Street1, short_at::StreetWidth);
    }
    std::string_view street2() const {
        return pick(short_at::Street2, wide_at::Street2, short_at::StreetWidth);
    }
    std::string_view city() const {
        return wide() ? text(wide_at::City, wide_at::CityWidth)
                      : text(short_at::City, short_at::CityWidth);
    }
    std::string_view state() const {
        return wide() ? text(wide_at::State, wide_at::StateWidth)
                      : text(short_at::State, short_at::StateWidth);
    }
    std::string_view postalCode() const {
        return wide() ? text(wide_at::PostalCode, wide_at::PostalCodeWidth)
                      : text(short_at::Zip, short_at::ZipWidth);
    }
    std::string_view country() const { return wideText(wide_at::Country, wide_at::CountryWidth); }

  private:
    std::int16_t shortWord(int offset) const {
        return wide() ? 0 : platform::readInt16(bytes_, static_cast<std::size_t>(offset));
    }
    std::string_view wideText(int offset, int width) const {
        return wide() ? text(offset, width) : std::string_view{};
    }
    std::string_view pick(int shortOffset, int wideOffset, int width) const {
        return text(wide() ? wideOffset : shortOffset, width);
    }
    std::string_view text(int offset, int width) const {
        return platform::textAt(bytes_, static_cast<std::size_t>(offset),
                                static_cast<std::size_t>(width));
    }

    platform::ByteSpan bytes_;
    AddressLayout layout_;
};

// The links and facts of a MISC marriage item that the passes ask for, read where they stand:
// a walk along the marriage chains needs two or three fields of it, not the whole record.
class MarriageView {
  public:
    explicit MarriageView(platform::ByteSpan bytes)
        : bytes_(platform::wholeRecord<misc_layout::RecordLength>(bytes)) {}
    MarriageView(std::in_place_t, std::span<const std::uint8_t, misc_layout::RecordLength> whole)
        : bytes_(whole) {}

    std::int16_t addressRec() const { return word(misc_layout::marriage::AddressRec); }
    bool hasEnded() const {
        return !DateValue::read(bytes_, misc_layout::marriage::EndDate).isEmpty();
    }
    // The other partner of `individualId` and the next marriage in `individualId`'s chain, as
    // spouseAndNext gives them. Both sides are read and one is chosen: which side an individual
    // is on follows the couples of the file, and a branch on it is guessed wrong half the time.
    SpouseAndNext spouseAndNextOf(std::int16_t individualId) const {
        using namespace misc_layout::marriage;
        const std::int16_t partner1 = word(Partner1Id);
        const std::int16_t partner2 = word(Partner2Id);
        const std::int16_t next1 = word(Partner1NextMarriage);
        const std::int16_t next2 = word(Partner2NextMarriage);
        const bool first = partner1 == individualId;
        return {first ? partner2 : partner1, first ? next1 : next2};
    }

  private:
    std::int16_t word(int offset) const {
        return platform::readInt16(bytes_, static_cast<std::size_t>(offset));
    }

    std::span<const std::uint8_t, misc_layout::RecordLength> bytes_;
};

// A MISC places item's two places, read where they stand.
class PlacesView {
  public:
    explicit PlacesView(platform::ByteSpan bytes) : bytes_(bytes) {}

    std::string_view place1() const { return text(misc_layout::places::Place1); }
    std::string_view place2() const { return text(misc_layout::places::Place2); }

  private:
    std::string_view text(int offset) const {
        return platform::textAt(bytes_, static_cast<std::size_t>(offset),
                                static_cast<std::size_t>(misc_layout::places::PlaceWidth));
    }

    platform::ByteSpan bytes_;
};

// A MISC occupation item's occupation, read where it stands.
inline std::string_view occupationOf(platform::ByteSpan bytes) {
    return platform::textAt(bytes, static_cast<std::size_t>(misc_layout::occupation::Occupation),
                            static_cast<std::size_t>(misc_layout::occupation::OccupationWidth));
}

// The bytes of record n of `file`: in place when the file is served from memory, else read
// into `buffer`, a record that cannot be read reading as zeros. The bytes last until `buffer`
// is read again or the file is closed.
inline platform::ByteSpan recordBytes(const platform::RecordFile& file, long n,
                                      std::vector<std::uint8_t>& buffer) {
    if (const auto inPlace = file.recordInMemory(n); !inPlace.empty()) {
        return inPlace;
    }
    if (!file.read(n, buffer)) {
        buffer.assign(static_cast<std::size_t>(file.recordLength()), 0);
    }
    return buffer;
}

// Individual `id`'s NAME record, an ID outside the file reading as an empty record, as
// readIndividual reads it, but without making a record value of it and without a copy where
// the file is in memory: the NAME buffer need not hold it.
inline NameView nameRecordOf(Database& db, std::int16_t id) {
    if (id < 1 || id > db.individualCount) {
        db.nameBuffer.assign(name_layout::RecordLength, 0);
        return NameView(db.nameBuffer);
    }
    return NameView(recordBytes(db.files.name, id + 1L, db.nameBuffer));
}

// The same, always read into the NAME buffer, which then holds the candidate.
inline NameView readNameRecord(Database& db, std::int16_t id) {
    if (id < 1 || id > db.individualCount || !db.files.name.read(id + 1L, db.nameBuffer)) {
        db.nameBuffer.assign(name_layout::RecordLength, 0);
    }
    return NameView(db.nameBuffer);
}

// MISC item n, as readMisc reads it; item numbers below 1 read as zeros.
inline platform::ByteSpan miscRecordOf(Database& db, std::int16_t n) {
    if (n < 1) {
        db.miscBuffer.assign(misc_layout::RecordLength, 0);
        return db.miscBuffer;
    }
    return recordBytes(db.files.misc, n + 1L, db.miscBuffer);
}

// MISC item n as a marriage, as readMarriage reads it.
inline MarriageRecord marriageOf(Database& db, std::int16_t n) {
    return MarriageRecord::from(miscRecordOf(db, n));
}

// MISC item n as a marriage, read in place.
inline MarriageView marriageViewOf(Database& db, std::int16_t n) {
    return MarriageView(miscRecordOf(db, n));
}

// ADDRESS item n, as readAddress reads it; item numbers below 1 read as zeros.
inline platform::ByteSpan addressRecordOf(Database& db, std::int16_t n) {
    if (n < 1) {
        db.addressBuffer.assign(static_cast<std::size_t>(db.files.address.recordLength()), 0);
        return db.addressBuffer;
    }
    return recordBytes(db.files.address, n + 1L, db.addressBuffer);
}

} // namespace database
