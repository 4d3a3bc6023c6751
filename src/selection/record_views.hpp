#pragma once

#include "database/database.hpp"
#include "database/date_value.hpp"
#include "database/marriage_record.hpp"
#include "database/misc_layout.hpp"
#include "database/name_record.hpp"
#include "platform/bytes.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace selection {

namespace name_at = database::name_layout::individual;

// Selection reads the family files through these views of the record bytes, in place: a pass
// tests tens of thousands of records, and making a record value with its texts of each one
// would cost more than all the tests.

// The fields of an individual's NAME record that selection looks at.
class NameView {
  public:
    explicit NameView(platform::ByteSpan bytes) : bytes_(bytes) {}

    std::int16_t fatherId() const { return word(name_at::FatherId); }
    std::int16_t motherId() const { return word(name_at::MotherId); }
    std::int16_t firstChildId() const { return word(name_at::FirstChildId); }
    std::int16_t placesRec() const { return word(name_at::PlacesRec); }
    std::int16_t marriageRec() const { return word(name_at::MarriageRec); }
    std::int16_t addressRec() const { return word(name_at::AddressRec); }
    char sex() const { return static_cast<char>(platform::readByte(bytes_, name_at::Sex)); }
    database::DateValue birthDate() const {
        return database::DateValue::read(bytes_, name_at::BirthDate);
    }
    database::DateValue deathDate() const {
        return database::DateValue::read(bytes_, name_at::DeathDate);
    }
    std::string_view surname() const { return text(name_at::Surname, name_at::SurnameWidth); }
    std::string_view given() const { return text(name_at::Given, name_at::GivenWidth); }
    // The next child in `parentId`'s chain after this one, as the father's or the mother's.
    std::int16_t nextChildOf(std::int16_t parentId) const {
        return fatherId() == parentId ? word(name_at::NextChildOfFather)
                                      : word(name_at::NextChildOfMother);
    }

  private:
    std::int16_t word(int offset) const {
        return platform::readInt16(bytes_, static_cast<std::size_t>(offset));
    }
    // A record cut short reads as an empty text.
    std::string_view text(int offset, int width) const {
        const auto at = static_cast<std::size_t>(offset);
        const auto length = static_cast<std::size_t>(width);
        if (at + length > bytes_.size()) {
            return {};
        }
        return {reinterpret_cast<const char*>(bytes_.data()) + at, length};
    }

    platform::ByteSpan bytes_;
};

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
inline NameView nameRecordOf(database::Database& db, std::int16_t id) {
    if (id < 1 || id > db.individualCount) {
        db.nameBuffer.assign(database::name_layout::RecordLength, 0);
        return NameView(db.nameBuffer);
    }
    return NameView(recordBytes(db.files.name, id + 1L, db.nameBuffer));
}

// The same, always read into the NAME buffer, which then holds the candidate.
inline NameView readNameRecord(database::Database& db, std::int16_t id) {
    if (id < 1 || id > db.individualCount || !db.files.name.read(id + 1L, db.nameBuffer)) {
        db.nameBuffer.assign(database::name_layout::RecordLength, 0);
    }
    return NameView(db.nameBuffer);
}

// MISC item n, as readMisc reads it; item numbers below 1 read as zeros.
inline platform::ByteSpan miscRecordOf(database::Database& db, std::int16_t n) {
    if (n < 1) {
        db.miscBuffer.assign(database::misc_layout::RecordLength, 0);
        return db.miscBuffer;
    }
    return recordBytes(db.files.misc, n + 1L, db.miscBuffer);
}

// MISC item n as a marriage, as readMarriage reads it.
inline database::MarriageRecord marriageOf(database::Database& db, std::int16_t n) {
    return database::MarriageRecord::from(miscRecordOf(db, n));
}

// ADDRESS item n, as readAddress reads it; item numbers below 1 read as zeros.
inline platform::ByteSpan addressRecordOf(database::Database& db, std::int16_t n) {
    if (n < 1) {
        db.addressBuffer.assign(static_cast<std::size_t>(db.files.address.recordLength()), 0);
        return db.addressBuffer;
    }
    return recordBytes(db.files.address, n + 1L, db.addressBuffer);
}

} // namespace selection
