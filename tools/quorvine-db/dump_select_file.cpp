#include "dump_select_file.hpp"

#include "database/date_value.hpp"
#include "database/file_stamp.hpp"
#include "dump_text.hpp"

#include <algorithm>
#include <map>

namespace qdb {
namespace {

using platform::ByteSpan;
using platform::readByte;
using platform::readInt16;

// The SELECT work file's records, as the selection-set commands write them.
namespace layout {
inline constexpr int RecordLength = 101;
inline constexpr int MaxRules = 9;
inline constexpr int MarksPerRecord = 100;
namespace header {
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
inline constexpr int HighId = 5;
inline constexpr int Sex = 7;
inline constexpr int Surname = 8;
inline constexpr int SurnameWidth = 15;
inline constexpr int Given = 23;
inline constexpr int GivenWidth = 20;
inline constexpr int LowBirth = 43;
inline constexpr int HighBirth = 47;
inline constexpr int LowDeath = 51;
inline constexpr int HighDeath = 55;
inline constexpr int BirthPlace = 59;
inline constexpr int DeathPlace = 79;
inline constexpr int PlaceWidth = 20;
inline constexpr int StatusCodes = 99;
} // namespace rule
} // namespace layout

constexpr std::uint8_t MarkSelected = 1;

void showRule(std::ostream& out, long record, ByteSpan r) {
    using namespace layout::rule;
    using database::DateValue;
    out << "rule (record " << record << ") ruleNumber=" << int{readByte(r, RuleNumber)}
        << " fieldMask=" << readInt16(r, FieldMask) << " id=" << readInt16(r, LowId) << ".."
        << readInt16(r, HighId) << " sex=" << quoted(platform::readText(r, Sex, 1))
        << " surname=" << quoted(platform::readText(r, Surname, SurnameWidth))
        << " given=" << quoted(platform::readText(r, Given, GivenWidth))
        << " birth=" << dateText(DateValue::read(r, LowBirth)) << ".."
        << dateText(DateValue::read(r, HighBirth))
        << " death=" << dateText(DateValue::read(r, LowDeath)) << ".."
        << dateText(DateValue::read(r, HighDeath))
        << " bplace=" << quoted(platform::readText(r, BirthPlace, PlaceWidth))
        << " dplace=" << quoted(platform::readText(r, DeathPlace, PlaceWidth))
        << " statusCodes=" << readInt16(r, StatusCodes) << '\n';
}

} // namespace

bool dumpSelectFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump) {
    using namespace layout::header;
    const auto set = readRecordSet(path, layout::RecordLength);
    if (!set) {
        return false;
    }
    const ByteSpan h = set->record(1);
    const int ruleCount = readByte(h, RuleCount);
    const int setSize = readInt16(h, SetSize);
    const int selectedCount = readInt16(h, SelectedCount);
    const int secondaryCount = readInt16(h, SecondaryCount);
    const auto stamp = database::readFileStamp(h, FileStampAt);
    dump.line() << "SELECT work file " << path.string() << ", " << set->recordLength
                << "-byte records, " << set->count() << " records\n"
                << "header fileType=\"W\" fileVersion=" << int{readByte(h, 1)}
                << " fileStamp=" << hexBytes(stamp) << " ruleCount=" << ruleCount
                << " setSize=" << setSize << " selectedCount=" << selectedCount
                << " baseLetterCode=" << int{readByte(h, BaseLetterCode)}
                << " secondaryOptions=" << int{readByte(h, SecondaryOptions)}
                << " secondaryCount=" << secondaryCount
                << " markedIds=" << readInt16(h, LowMarkedId) << ".." << readInt16(h, HighMarkedId)
                << '\n';
    noteShape(*set, dump);
    if (names != nullptr) {
        showStampMatch(*names, stamp, dump);
        if (setSize != names->header.individualCount) {
            dump.line() << "the set holds " << setSize << " marks but the NAME file has "
                        << names->header.individualCount << " individuals: quorvine refuses it\n";
        }
    }
    if (ruleCount > layout::MaxRules) {
        dump.damage("the header counts " + std::to_string(ruleCount) + " rules, more than " +
                    std::to_string(layout::MaxRules));
    }
    const long rules = std::min<long>(ruleCount, set->count() - 1);
    for (long r = 2; r <= rules + 1; ++r) {
        showRule(dump.line(), r, set->record(r));
    }
    // Marks as id:mark, one line per set record, only the IDs that carry one.
    const long firstSet = ruleCount + 2;
    const int marks = std::max(setSize, 0);
    const long setRecords = (marks + layout::MarksPerRecord - 1) / layout::MarksPerRecord;
    int selected = 0;
    int secondary = 0;
    for (long s = 0; s < setRecords; ++s) {
        if (!set->has(firstSet + s)) {
            dump.damage("the marks end at record " + std::to_string(set->count()) +
                        ": the set needs " + std::to_string(setRecords) + " records from " +
                        std::to_string(firstSet));
            break;
        }
        const ByteSpan record = set->record(firstSet + s);
        auto& out = dump.line();
        out << "marks (record " << firstSet + s << ')';
        for (int i = 0; i < layout::MarksPerRecord; ++i) {
            const int id = static_cast<int>(s) * layout::MarksPerRecord + i + 1;
            const auto mark = readByte(record, static_cast<std::size_t>(i));
            if (id > marks || mark == 0) {
                continue;
            }
            out << ' ' << id << ':' << int{mark};
            selected += (mark & MarkSelected) != 0;
            secondary += (mark & MarkSelected) == 0;
        }
        out << '\n';
    }
    if (selected != selectedCount || secondary != secondaryCount) {
        dump.damage("the marks hold " + std::to_string(selected) + " selected and " +
                    std::to_string(secondary) + " secondary, the header says " +
                    std::to_string(selectedCount) + " and " + std::to_string(secondaryCount));
    }
    return true;
}

} // namespace qdb
