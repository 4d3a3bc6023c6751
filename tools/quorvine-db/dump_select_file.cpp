/*
 * Prints the header of a SELECT work file, its rules and then its marks, which lie in that order
 * in the file. The header comes first because its ruleCount and setSize decide where the marks
 * begin and how many there are; values that cannot be used end the dump early. showRule prints one
 * decoded rule, and showMarks groups the IDs by mark value and recounts them against the header's
 * totals. Damage is noted in the DumpOutput, so the result is false only when the file cannot be
 * read.
 */
#include "dump_select_file.hpp"

#include "dump_text.hpp"
#include "record_reader.hpp"
#include "selection/select_work_file.hpp"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qdb {
namespace {

namespace layout = selection::select_layout;
using selection::SelectHeader;
using selection::SelectionRule;

// The mask keeps the low 16 bits, because a negative 16-bit value widens to a negative int: -1
// shows as 0xffff and not as 0xffffffff.
std::string hexWord(int value) {
    std::ostringstream out;
    out << "0x" << std::hex << (value & 0xFFFF);
    return out.str();
}

// The letters a rule's status codes stand for, "-" where a field is open.
std::string statusLetters(std::int16_t codes) {
    namespace status = selection::status;
    // The first choice whose bit is set wins, so the order of each list decides when several bits
    // are set: Y comes before N, and N before C.
    const auto letter = [codes](std::initializer_list<std::pair<std::int16_t, char>> choices) {
        for (const auto& [bit, c] : choices) {
            if ((codes & bit) != 0) {
                return std::string(1, c);
            }
        }
        return std::string("-");
    };
    return "married=" +
           letter({{status::MarriedYes, 'Y'},
                   {status::MarriedNo, 'N'},
                   {status::MarriedCurrent, 'C'}}) +
           " children=" + letter({{status::ChildrenYes, 'Y'}, {status::ChildrenNo, 'N'}}) +
           " residence=" +
           letter({{status::ResidenceYes, 'Y'},
                   {status::ResidenceNo, 'N'},
                   {status::ResidenceCurrent, 'C'}});
}

// Option A is bit 1 and E is bit 5, so 0x06 gives AB. Bit 0 has no letter and does not show.
std::string secondaryLetters(std::uint8_t bits) {
    std::string letters;
    for (char option = 'A'; option <= 'E'; ++option) {
        if ((bits & (1 << (option - 'A' + 1))) != 0) {
            letters += option;
        }
    }
    return letters.empty() ? "none" : letters;
}

// The number is the rule's place counted from 1, the record its place in the file, one higher
// because of the header. The sex field is shown untrimmed, unlike the other texts, so a blank in
// it stays visible.
void showRule(std::ostream& out, long record, int number, const SelectionRule& rule) {
    out << "rule " << number << " (record " << record << ") fieldMask=" << hexWord(rule.fieldMask)
        << " lowid=" << rule.lowid << " hiid=" << rule.hiid << " sex=" << quoted(rule.sex.view())
        << " surname=" << quoted(rule.surname.trimmed())
        << " given=" << quoted(rule.given.trimmed()) << " lowbirth=" << dateText(rule.lowbirth)
        << " hibirth=" << dateText(rule.hibirth) << " bplace=" << quoted(rule.bplace.trimmed())
        << " lowdeath=" << dateText(rule.lowdeath) << " hideath=" << dateText(rule.hideath)
        << " dplace=" << quoted(rule.dplace.trimmed()) << ' ' << statusLetters(rule.statusCodes)
        << '\n';
}

// "1-3, 7" for IDs 1, 2, 3 and 7.
std::string idRanges(const std::vector<int>& ids) {
    // Needs the IDs in ascending order without duplicates, as showMarks collects them.
    std::string text;
    for (std::size_t i = 0; i < ids.size();) {
        std::size_t j = i;
        // Moves j to the last ID of the run that starts at i. For 1, 2, 3, 7 it stops at 3, the
        // text becomes 1-3, and the outer loop goes on at 7, which has no neighbour and stands
        // alone.
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1) {
            ++j;
        }
        text += (text.empty() ? "" : ", ") + std::to_string(ids[i]);
        if (j > i) {
            text += "-" + std::to_string(ids[j]);
        }
        i = j + 1;
    }
    return text;
}

void showMarks(const RecordSet& set, const SelectHeader& header, DumpOutput& dump) {
    // Record 1 is the header and the rules follow it, so with 3 rules the marks start in record 5.
    const long first = 2 + header.ruleCount;
    // The map is ordered, so the mark values print in ascending order.
    std::map<int, std::vector<int>> idsByMark;
    int selected = 0;
    int secondary = 0;
    for (int id = 1; id <= header.setSize; ++id) {
        // setRecordOf counts from 1 within the mark records, hence the -1: a result of 1 is the
        // first mark record itself.
        const long record = first + selection::setRecordOf(id) - 1;
        const auto byteAt = static_cast<std::size_t>(selection::markByteOf(id));
        // The byte is tested as well as the record, because the last record may hold fewer bytes
        // than a full one.
        if (!set.has(record) || byteAt >= set.record(record).size()) {
            break; // the shortness is noted with the header
        }
        // A mark of 0 is left out of the listing, so IDs that appear on no line are the unmarked
        // ones.
        const int mark = set.record(record)[byteAt];
        if (mark != 0) {
            idsByMark[mark].push_back(id);
        }
        if ((mark & ~selection::StoredMarkBits) != 0) {
            dump.damage("the mark of ID " + std::to_string(id) +
                        " has bits no mark has: " + std::to_string(mark));
        }
        // Bit 0 means selected and takes precedence: a mark of 3 counts as selected only, and a
        // mark counts as secondary when bit 0 is clear and another stored bit is set.
        selected += (mark & 1) != 0;
        secondary += (mark & 1) == 0 && (mark & selection::StoredMarkBits) != 0;
    }
    for (const auto& [mark, ids] : idsByMark) {
        dump.line() << "mark " << mark << ": " << ids.size() << " IDs " << idRanges(ids) << '\n';
    }
    // The totals cover just the IDs reached above, so a file that ends early can get these notes
    // in addition to the one about its length.
    if (selected != header.selectedCount) {
        dump.damage("selectedCount " + std::to_string(header.selectedCount) + " but " +
                    std::to_string(selected) + " marks are selected");
    }
    if (secondary != header.secondaryCount) {
        dump.damage("secondaryCount " + std::to_string(header.secondaryCount) + " but " +
                    std::to_string(secondary) + " marks are secondary only");
    }
}

} // namespace

bool dumpSelectFile(const std::filesystem::path& path, const NameContext* names, DumpOutput& dump) {
    const auto set = readRecordSet(path, layout::RecordLength);
    if (!set) {
        return false;
    }
    // A file without a first record gets a default SelectHeader, which then goes through the same
    // checks.
    const auto header = set->has(1) ? SelectHeader::from(set->record(1)) : SelectHeader{};
    dump.line() << "SELECT work file " << path.string() << ", " << set->recordLength
                << "-byte records, " << set->count() << " records\n"
                << "header fileType=" << quoted(std::string(1, header.fileType))
                << " fileVersion=" << int{header.fileVersion}
                << " fileStamp=" << hexBytes(header.fileStamp)
                << " ruleCount=" << int{header.ruleCount} << " setSize=" << header.setSize
                << " selectedCount=" << header.selectedCount
                << " baseLetterCode=" << int{header.baseLetterCode}
                << " secondaryOptions=" << secondaryLetters(header.secondaryOptions)
                << " secondaryCount=" << header.secondaryCount
                << " lowMarkedId=" << header.lowMarkedId << " highMarkedId=" << header.highMarkedId
                << '\n';
    if (!header.hasTypeAndVersion()) {
        dump.damage("the header is not \"W\" with version 5: no set is stored");
        return true;
    }
    // The place of the marks is worked out from ruleCount, so nothing after this point could be
    // located with a count out of range.
    if (header.ruleCount > selection::MaxRules) {
        dump.damage("ruleCount " + std::to_string(header.ruleCount) + " is more than 9 rules");
        return true;
    }
    // Checked before setSize is used for the comparison with the NAME file and for bytesNeeded.
    if (header.setSize < 0) {
        dump.damage("setSize " + std::to_string(header.setSize) + " is negative");
        return true;
    }
    if (names != nullptr) {
        showStampMatch(*names, header.fileStamp, dump);
        if (names->count() != header.setSize) {
            dump.damage("setSize " + std::to_string(header.setSize) + " but the NAME file holds " +
                        std::to_string(names->count()) + " individuals");
        }
    }
    // Noted once here and the dump goes on: the rule loop and showMarks each stop quietly at the
    // first record or byte that is not there.
    if (set->sizeInBytes < header.bytesNeeded()) {
        dump.damage("the file holds " + std::to_string(set->sizeInBytes) + " bytes but its " +
                    std::to_string(header.ruleCount) + " rules and " +
                    std::to_string(header.setSize) + " marks need " +
                    std::to_string(header.bytesNeeded()));
    }
    // Rule i is in record 1 + i, after the header.
    for (int i = 1; i <= header.ruleCount && set->has(1 + i); ++i) {
        showRule(dump.line(), 1 + i, i, selection::ruleFromRecord(set->record(1 + i)));
    }
    showMarks(*set, header, dump);
    return true;
}

} // namespace qdb
