/*
 * Turns the header and rules of a SELECT work file into 101-byte records and back. A load decodes
 * record 1 with from, which judges nothing, so isUsable must pass before the counts are used to
 * read further; ruleFromRecord then decodes the rule records. A save goes through record and
 * ruleRecord. Both directions share the offsets in select_layout, so a field changed on one side
 * must change on the other.
 */
#include "selection/select_work_file.hpp"

namespace selection {
namespace {

namespace h = select_layout::header;
namespace r = select_layout::rule;
using platform::readByte;
using platform::readInt16;

// Records start as all zeros, so bytes no field covers, such as 21 and 22 of the header, have a
// fixed value.
std::vector<std::uint8_t> blankRecord() {
    return std::vector<std::uint8_t>(select_layout::RecordLength, 0);
}

void readText(platform::ByteSpan record, int offset, std::size_t width, platform::FixedText& to) {
    to.assign(platform::readText(record, static_cast<std::size_t>(offset), width));
}

void writeText(std::vector<std::uint8_t>& record, int offset, std::size_t width,
               const platform::FixedText& text) {
    platform::writeText(record, static_cast<std::size_t>(offset), width, text.view());
}

} // namespace

SelectHeader SelectHeader::from(platform::ByteSpan record) {
    SelectHeader header;
    header.fileType = static_cast<char>(readByte(record, h::FileTypeAt));
    header.fileVersion = readByte(record, h::FileVersionAt);
    header.fileStamp = database::readFileStamp(record, h::FileStampAt);
    header.ruleCount = readByte(record, h::RuleCount);
    header.setSize = readInt16(record, h::SetSize);
    header.selectedCount = readInt16(record, h::SelectedCount);
    header.baseLetterCode = readByte(record, h::BaseLetterCode);
    header.secondaryOptions = readByte(record, h::SecondaryOptions);
    header.secondaryCount = readInt16(record, h::SecondaryCount);
    header.lowMarkedId = readInt16(record, h::LowMarkedId);
    header.highMarkedId = readInt16(record, h::HighMarkedId);
    return header;
}

std::vector<std::uint8_t> SelectHeader::record() const {
    auto record = blankRecord();
    platform::writeByte(record, h::FileTypeAt, static_cast<std::uint8_t>(fileType));
    platform::writeByte(record, h::FileVersionAt, fileVersion);
    database::writeFileStamp(record, h::FileStampAt, fileStamp);
    platform::writeByte(record, h::RuleCount, ruleCount);
    platform::writeInt16(record, h::SetSize, setSize);
    platform::writeInt16(record, h::SelectedCount, selectedCount);
    platform::writeByte(record, h::BaseLetterCode, baseLetterCode);
    platform::writeByte(record, h::SecondaryOptions, secondaryOptions);
    platform::writeInt16(record, h::SecondaryCount, secondaryCount);
    platform::writeInt16(record, h::LowMarkedId, lowMarkedId);
    platform::writeInt16(record, h::HighMarkedId, highMarkedId);
    return record;
}

// Size 0 needs its own answer, because setRecordOf(0) gives 1: -1 / 100 truncates to 0, and 1 is
// added. Size 100 gives 1 and size 101 gives 2.
long SelectHeader::setRecords() const {
    return setSize <= 0 ? 0 : setRecordOf(setSize);
}

// With 2 rules and 250 marks: 3 * 101 for the header and rules, 2 * 101 for the full set records
// and 50 for the marks of IDs 201 to 250, 555 bytes in all.
std::uint64_t SelectHeader::bytesNeeded() const {
    const std::uint64_t length = select_layout::RecordLength;
    std::uint64_t bytes = length * (1u + ruleCount);
    if (setSize > 0) {
        // The last set record needs only the bytes of the marks it holds.
        bytes += length * static_cast<std::uint64_t>(setRecords() - 1) +
                 static_cast<std::uint64_t>(markByteOf(setSize) + 1);
    }
    return bytes;
}

bool SelectHeader::isUsable(std::uint64_t fileBytes) const {
    // Readers rely on these limits: nine rules fill slots 1 to 9 of a RuleSet and leave the
    // clipboard in slot 10 alone, and a negative set size would become a huge length when cast to
    // size_t.
    return hasTypeAndVersion() && ruleCount <= MaxRules && setSize >= 0 &&
           fileBytes >= bytesNeeded();
}

std::vector<std::uint8_t> ruleRecord(int ruleNumber, const SelectionRule& rule) {
    auto record = blankRecord();
    platform::writeByte(record, r::RuleNumber, static_cast<std::uint8_t>(ruleNumber));
    platform::writeInt16(record, r::FieldMask, rule.fieldMask);
    platform::writeInt16(record, r::LowId, rule.lowid);
    platform::writeInt16(record, r::HiId, rule.hiid);
    writeText(record, r::Sex, SexWidth, rule.sex);
    writeText(record, r::Surname, SurnameWidth, rule.surname);
    writeText(record, r::Given, GivenWidth, rule.given);
    rule.lowbirth.write(record, r::LowBirth);
    rule.hibirth.write(record, r::HiBirth);
    rule.lowdeath.write(record, r::LowDeath);
    rule.hideath.write(record, r::HiDeath);
    // The two places take bytes 59 to 78 and 79 to 98, right up to the status codes at 99 and 100,
    // so the record has no room for wider ones.
    writeText(record, r::BirthPlace, select_layout::StoredPlaceWidth, rule.bplace);
    writeText(record, r::DeathPlace, select_layout::StoredPlaceWidth, rule.dplace);
    platform::writeInt16(record, r::StatusCodes, rule.statusCodes);
    return record;
}

// The rule number byte is not read: a rule's slot follows from the order of its record. The field
// mask is taken as stored, not worked out again from the fields.
SelectionRule ruleFromRecord(platform::ByteSpan record) {
    SelectionRule rule;
    rule.fieldMask = readInt16(record, r::FieldMask);
    rule.lowid = readInt16(record, r::LowId);
    rule.hiid = readInt16(record, r::HiId);
    readText(record, r::Sex, SexWidth, rule.sex);
    readText(record, r::Surname, SurnameWidth, rule.surname);
    readText(record, r::Given, GivenWidth, rule.given);
    rule.lowbirth = database::DateValue::read(record, r::LowBirth);
    rule.hibirth = database::DateValue::read(record, r::HiBirth);
    rule.lowdeath = database::DateValue::read(record, r::LowDeath);
    rule.hideath = database::DateValue::read(record, r::HiDeath);
    readText(record, r::BirthPlace, select_layout::StoredPlaceWidth, rule.bplace);
    readText(record, r::DeathPlace, select_layout::StoredPlaceWidth, rule.dplace);
    rule.statusCodes = readInt16(record, r::StatusCodes);
    return rule;
}

} // namespace selection
