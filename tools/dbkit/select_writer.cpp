/*
 * Lays out a saved selection as a file image in memory: a header in record 1, the rules from
 * record 2 on, then the marks packed several to a record. encodeSelectFile works out how many
 * records are needed, fills the header and walks the rules and marks, while the put helpers place
 * one rule's fields at their offsets. The result is returned to the caller, and nothing here goes
 * to disk.
 */
#include "dbkit/select_writer.hpp"

#include "selection/select_work_file.hpp"

namespace dbkit {
namespace {

namespace layout = selection::select_layout;

void putText(FileImage& image, long record, int offset, std::size_t width,
             const platform::FixedText& text) {
    platform::writeText(image.record(record), static_cast<std::size_t>(offset), width, text.view());
}

// A date takes four bytes: the year, then the month and day together in the 16-bit value two bytes
// further on.
void putDate(FileImage& image, long record, int offset, database::DateValue date) {
    image.setInt16(record, static_cast<std::size_t>(offset), date.year);
    image.setInt16(record, static_cast<std::size_t>(offset) + 2, date.monthDay);
}

void putRule(FileImage& image, long record, int number, const selection::SelectionRule& rule) {
    namespace r = layout::rule;
    image.setByte(record, r::RuleNumber, static_cast<std::uint8_t>(number));
    image.setInt16(record, r::FieldMask, rule.fieldMask);
    image.setInt16(record, r::LowId, rule.lowid);
    image.setInt16(record, r::HiId, rule.hiid);
    putText(image, record, r::Sex, selection::SexWidth, rule.sex);
    putText(image, record, r::Surname, selection::SurnameWidth, rule.surname);
    putText(image, record, r::Given, selection::GivenWidth, rule.given);
    putDate(image, record, r::LowBirth, rule.lowbirth);
    putDate(image, record, r::HiBirth, rule.hibirth);
    putDate(image, record, r::LowDeath, rule.lowdeath);
    putDate(image, record, r::HiDeath, rule.hideath);
    putText(image, record, r::BirthPlace, layout::StoredPlaceWidth, rule.bplace);
    putText(image, record, r::DeathPlace, layout::StoredPlaceWidth, rule.dplace);
    image.setInt16(record, r::StatusCodes, rule.statusCodes);
}

} // namespace

FileImage encodeSelectFile(const SelectSpec& spec) {
    namespace h = layout::header;
    FileImage image(layout::RecordLength, h::FileStampAt);
    // Rounds up so that a part-filled record counts: with 100 marks to a record, 101 marks give
    // (101 + 99) / 100 = 2 records, and no marks give 0.
    const long setRecords = (static_cast<long>(spec.marks.size()) + layout::MarksPerRecord - 1) /
                            layout::MarksPerRecord;
    // Every record is written whole, the last set record too.
    image.record(1 + static_cast<long>(spec.rules.size()) + setRecords);
    image.setFileType(layout::FileType);
    image.setByte(1, h::FileVersionAt, layout::FileVersion);
    image.setFileStamp(spec.stamp);
    // The rule count and the set size come from the vectors themselves, while the other counts and
    // the marked ID bounds are copied from the spec without a check.
    image.setByte(1, h::RuleCount, static_cast<std::uint8_t>(spec.rules.size()));
    image.setInt16(1, h::SetSize, static_cast<std::int16_t>(spec.marks.size()));
    image.setInt16(1, h::SelectedCount, spec.selectedCount);
    image.setByte(1, h::BaseLetterCode, spec.baseLetterCode);
    image.setByte(1, h::SecondaryOptions, spec.secondaryOptions);
    image.setInt16(1, h::SecondaryCount, spec.secondaryCount);
    image.setInt16(1, h::LowMarkedId, spec.lowMarkedId);
    image.setInt16(1, h::HighMarkedId, spec.highMarkedId);
    long record = 2;
    // Rules are numbered from 1. The loop leaves record at the first record after them, where the
    // marks begin.
    for (std::size_t i = 0; i < spec.rules.size(); ++i) {
        putRule(image, record++, static_cast<int>(i + 1), spec.rules[i]);
    }
    for (std::size_t i = 0; i < spec.marks.size(); ++i) {
        // With three rules record is 5 here, so mark 250, which belongs to ID 251, goes to record
        // 5 + 250 / 100 = 7 at byte 250 % 100 = 50.
        const long setRecord = record + static_cast<long>(i) / layout::MarksPerRecord;
        image.setByte(setRecord, i % layout::MarksPerRecord, spec.marks[i]);
    }
    return image;
}

} // namespace dbkit
