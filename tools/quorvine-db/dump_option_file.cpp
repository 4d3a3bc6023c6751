/*
 * Prints the option file's signature and version, then decodes each entry of options::OptionFields
 * from the options record. Length and version are compared with what the layout expects, and a
 * mismatch is noted as damage without ending the dump. Fields are therefore still listed for a
 * short file, with those beyond its end marked as such.
 */
#include "dump_option_file.hpp"

#include "dump_text.hpp"
#include "options/option_file.hpp"
#include "options/option_string.hpp"
#include "platform/bytes.hpp"
#include "record_reader.hpp"

#include <string>

namespace qdb {
namespace {

namespace layout = options::option_file_layout;

// An Int16 takes two positions, so one at position 5 shows as 5-6 and a single-character option
// there as 5.
std::string positionText(const options::OptionField& field) {
    const auto first = std::to_string(field.position);
    return field.kind == options::OptionKind::Int16
               ? first + "-" + std::to_string(field.position + 1)
               : first;
}

} // namespace

bool dumpOptionFile(const std::filesystem::path& path, DumpOutput& dump) {
    const auto set = readRecordSet(path, layout::RecordLength, layout::OptionsRecord);
    if (!set) {
        return false;
    }
    auto& out = dump.line();
    out << "option file " << path.string() << ", " << set->sizeInBytes << " bytes\n";
    // Used in place of a record the file does not have: record 1 here and the options record
    // below. It is a named local because both are bound by reference.
    const std::vector<std::uint8_t> none;
    const auto& header = set->has(1) ? set->record(1) : none;
    const auto version = platform::readByte(header, layout::header::VersionAt);
    out << "header signature "
        << quoted(platform::readText(header, layout::header::SignatureAt,
                                     layout::header::Signature.size()))
        << " version " << int{version} << '\n';
    // Only a file that is too short counts as damage; extra bytes get a plain note.
    if (set->sizeInBytes < static_cast<std::uint64_t>(layout::FileLength)) {
        dump.damage("the file ends at byte " + std::to_string(set->sizeInBytes) + ", not " +
                    std::to_string(layout::FileLength) +
                    ": quorvine takes it for an invalid option file");
    } else if (set->sizeInBytes > static_cast<std::uint64_t>(layout::FileLength)) {
        out << "bytes past " << layout::FileLength << " are not read by quorvine\n";
    }
    if (version != layout::header::Version) {
        dump.damage("version " + std::to_string(version) + ", not " +
                    std::to_string(layout::header::Version) +
                    ": quorvine takes it for an invalid option file");
    }
    const auto& record =
        set->has(layout::OptionsRecord) ? set->record(layout::OptionsRecord) : none;
    const auto optionString =
        platform::FixedText::of(platform::readText(record, 0, options::OptionStringLength));
    // Records count from 1, so the offset takes the number less one: record 2 of 100-byte records
    // starts at byte 100.
    const auto recordStart = static_cast<std::uint64_t>(layout::OptionsRecord - 1) *
                             static_cast<std::uint64_t>(set->recordLength);
    for (const auto& field : options::OptionFields) {
        out << field.name << " (" << positionText(field) << ") ";
        const int width = field.kind == options::OptionKind::Int16 ? 2 : 1;
        // Positions count from 1 as well. An Int16 at position 5 ends 6 bytes into the record, so
        // a file with only 5 bytes of that record shows it as past the end, even though its first
        // byte is there.
        if (recordStart + static_cast<std::uint64_t>(field.position - 1 + width) >
            set->sizeInBytes) {
            out << "(past the end of the file)";
        } else if (field.kind == options::OptionKind::Character) {
            out << quoted(std::string(1, options::optionChar(optionString, field.position)));
        } else {
            out << options::optionValue(optionString, field);
        }
        out << '\n';
    }
    return true;
}

} // namespace qdb
