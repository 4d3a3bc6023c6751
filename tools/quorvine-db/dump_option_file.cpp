#include "dump_option_file.hpp"

#include "dump_text.hpp"
#include "record_reader.hpp"

namespace qdb {
namespace {

// Two 34-byte records: the signature with its version byte, then the option string.
constexpr int RecordLength = 34;
constexpr std::size_t SignatureWidth = 8;
constexpr std::size_t VersionAt = 8;

} // namespace

bool dumpOptionFile(const std::filesystem::path& path, DumpOutput& dump) {
    const auto set = readRecordSet(path, RecordLength);
    if (!set) {
        return false;
    }
    const auto& header = set->record(1);
    const int version = platform::readByte(header, VersionAt);
    dump.line() << "option file " << path.string() << ", " << set->sizeInBytes << " bytes\n"
                << "signature=" << quoted(platform::readText(header, 0, SignatureWidth))
                << " version=" << version << '\n';
    noteShape(*set, dump);
    if (version != 0) {
        dump.damage("version " + std::to_string(version) + " is not 0: quorvine refuses the file");
    }
    if (!set->has(2)) {
        dump.damage("the file ends before the option string");
        return true;
    }
    dump.line() << "optionString=" << quoted(std::span(set->record(2))) << '\n';
    return true;
}

} // namespace qdb
